/*
 * Copies the menus' level and vehicle choice into static integers of the level components, found
 * by name at run time. A local copy is written first in every case, so chosenLevel and
 * chosenVehicle answer even when the lookup fails.
 */
#include "menus/LevelHandover.h"

#include <string>

#include "platform/Describe.h"
#include "platform/Log.h"

namespace hb::menus {

namespace {

int gLevel = 0;
int gVehicle = 0;

bool setClassWide(const char* type, const char* name, int value) {
    const TypeInfo* info = Registry::find(type);
    const StaticInfo* s = info ? info->findStatic(name) : nullptr;
    // The kind check guards the untyped write below: only a static registered as an int may be
    // written through an int pointer.
    if (!s || s->type->kind != FieldKind::Int) return false;
    *static_cast<int*>(s->address) = value;
    return true;
}

}  // namespace

void chooseLevel(int levelIndex) {
    gLevel = levelIndex;
    if (!setClassWide("PlayerPositionManager", "currentLevel", levelIndex))
        Log::info(fmt::format("Level index {} chosen (no PlayerPositionManager in this build)", levelIndex));
}

void chooseVehicle(int vehicleIndex) {
    gVehicle = vehicleIndex;
    if (!setClassWide("TruckSwitchManager", "SELECTED_TRUCK", vehicleIndex))
        Log::info(fmt::format("Vehicle {} chosen (no TruckSwitchManager in this build)", vehicleIndex));
}

int chosenLevel() { return gLevel; }
int chosenVehicle() { return gVehicle; }

}  // namespace hb::menus
