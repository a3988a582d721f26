/*
 * Registers the fields of a vehicle entry by name and makes it a record, the element type of
 * vehicleLockManager's cars list.
 */
#include "menus/Vehicle.h"

#include "platform/GameObject.h"

namespace hb {

void Vehicle::describe(Describer<Vehicle>& d) {
    d.field("CarObject", &Vehicle::CarObject);
    d.field("Name", &Vehicle::Name);
    d.field("price", &Vehicle::price);
    d.field("isLocked", &Vehicle::isLocked);
    d.field("speed", &Vehicle::speed);
    d.field("power", &Vehicle::power);
    d.field("handeling", &Vehicle::handeling);
}
HB_RECORD(Vehicle);

}  // namespace hb
