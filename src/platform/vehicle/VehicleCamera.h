#pragma once
// The follow camera of the vehicle package: stays behind and above the followed vehicle and
// looks at it, easing toward its place so turns and bumps do not jerk the view. It moves its
// own object; drawing from it is the renderer's business.
#include "platform/Component.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

class VehicleCamera : public Component {
public:
    Ref<VehicleController> playerCar;
    float TPSHeight = 4;     // metres above the vehicle
    float TPSDistance = 9;   // metres behind it
    float TPSLookHeight = 1.5f;  // the point looked at, above the vehicle's origin
    float smoothFollow = 5;  // how fast the camera catches up, per second

    void setTarget(VehicleController* vehicle);
    // Jumps to its place behind the vehicle at once.
    void snap();

    static void describe(Describer<VehicleCamera>& d);
    void lateUpdate() override;

private:
    Vec3 desiredPosition(const VehicleController& car) const;
};

}  // namespace hb
