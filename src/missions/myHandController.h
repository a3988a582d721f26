#pragma once
// Steering references of a bus's driver, kept for the scene; nothing reads them.
#include "platform/Component.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

class myHandController : public Component {
public:
    Ref<VehicleController> driveController;
    Ref<Component> hannds;  // the driver's hands component
    Ref<GameObject> steering;

    static void describe(Describer<myHandController>& d);
};

}  // namespace hb
