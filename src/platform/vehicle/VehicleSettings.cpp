/*
 * Gives the settings their single program-wide storage and describes them as shared fields, so a
 * vehicle reads them without holding a settings component.
 */
#include "platform/vehicle/VehicleSettings.h"

#include "platform/vehicle/VehicleController.h"

namespace hb {

Ref<VehicleController> VehicleSettings::activePlayerVehicle;
MobileControlMode VehicleSettings::controlMode = MobileControlMode::Buttons;
bool VehicleSettings::autoReset = true;

void VehicleSettings::setActivePlayerVehicle(VehicleController* vehicle) {
    // Unless an override drives it, the vehicle replaced here lets go of the player's inputs at
    // its next update.
    activePlayerVehicle = Ref<VehicleController>(vehicle);
}

void VehicleSettings::setControlMode(MobileControlMode mode) { controlMode = mode; }

void VehicleSettings::describe(Describer<VehicleSettings>& d) {
    d.shared("activePlayerVehicle", &VehicleSettings::activePlayerVehicle);
    d.shared("controlMode", &VehicleSettings::controlMode);
    d.shared("autoReset", &VehicleSettings::autoReset);
}
HB_COMPONENT(VehicleSettings);

}  // namespace hb
