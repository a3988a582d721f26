#pragma once
// What the menus hand to the vehicle levels: the chosen level index
// (PlayerPositionManager.currentLevel) and the chosen vehicle (TruckSwitchManager.SELECTED_TRUCK).
// Both are class-wide values of the level components; they are reached by name through the
// registry so the menus do not depend on the level folder. While a build has no level
// components the choice is logged and kept here, so the menus still work on their own.
namespace hb::menus {

void chooseLevel(int levelIndex);
void chooseVehicle(int vehicleIndex);

// The last values handed over (also when the level components took them).
int chosenLevel();
int chosenVehicle();

}  // namespace hb::menus
