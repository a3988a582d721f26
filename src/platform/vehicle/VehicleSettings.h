#pragma once
// Settings of the vehicle package that hold for every vehicle: which one the player drives,
// how the phone's controls steer, and whether an overturned vehicle is reported.
#include "platform/Component.h"

namespace hb {

class VehicleController;

enum class MobileControlMode { Buttons, SteeringWheel, Tilt };

class VehicleSettings : public Component {
public:
    // Only this vehicle takes the player's input.
    static Ref<VehicleController> activePlayerVehicle;
    static MobileControlMode controlMode;
    // An overturned, nearly stopped vehicle is reported (see VehicleController).
    static bool autoReset;

    static void setActivePlayerVehicle(VehicleController* vehicle);
    static void setControlMode(MobileControlMode mode);

    static void describe(Describer<VehicleSettings>& d);
};

}  // namespace hb
