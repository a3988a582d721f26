/*
 * Puts the vehicle at the current level's spawn point and leaves only that level's items in the
 * scene. awake publishes the instance and switches blockOut on; start schedules playerPosition,
 * which does the placing and then switches blockOut off. currentLevel is static and serves as a
 * 0-based index into both playerPositions and levelItems.
 */
#include "level/PlayerPositionManager.h"

#include <fmt/format.h>

#include "level/GameManager.h"
#include "level/TruckSwitchManager.h"
#include "platform/Log.h"

namespace hb {

void PlayerPositionManager::awake() {
    instance = this;
    // Done in awake so that the test level is in place before the delayed placement reads
    // currentLevel.
    if (testing) currentLevel = num;
    blockOut->setActive(true);
}

// The method is named by string, matching its entry in describe, so a rename has to change both.
void PlayerPositionManager::start() { invoke("playerPosition", 0.2f); }

void PlayerPositionManager::playerPosition() {
    setPlayerPosition(currentLevel);
    blockOut->setActive(false);
}

// With three spawn points and level 1, points 0 and 2 are switched off and the vehicle takes the
// position and rotation of point 1. An index out of range matches none: all points go off, and
// neither the truck nor the items are touched.
void PlayerPositionManager::setPlayerPosition(int level) {
    if (level < 0 || level >= playerPositions.length())
        hb::Log::error(fmt::format(
            "PlayerPositionManager: level index {} has no spawn point ({} in playerPositions); "
            "the vehicle stays where it is",
            level, playerPositions.length()));
    for (int i = 0; i < playerPositions.length(); ++i) {
        if (i == level) {
            hb::Transform& spawn = playerPositions[i]->transform;
            // The holder's first child is the one moved, so the order of its children matters.
            hb::Transform& vehicle = playerHolder->transform.getChild(0);
            vehicle.setPosition(spawn.position());
            vehicle.setRotation(spawn.rotation());
            TruckSwitchManager::instance->activatetruck();
            showHideLevelItems(currentLevel);
        } else {
            playerPositions[i]->setActive(false);
        }
    }
}

// Destroying is final: a later call with another index cannot bring that level's items back.
void PlayerPositionManager::showHideLevelItems(int level) {
    if (level < 0 || level >= levelItems.length())
        hb::Log::error(fmt::format(
            "PlayerPositionManager: level index {} has no items ({} in levelItems); every "
            "level's items are destroyed",
            level, levelItems.length()));
    for (int i = 0; i < levelItems.length(); ++i) {
        if (i == level) levelItems[i]->setActive(true);
        else if (hb::GameObject* gone = levelItems[i].tryGet()) hb::destroy(*gone);
        // An entry already destroyed by an earlier call (the reset button) stays gone.
    }
}

void PlayerPositionManager::describe(hb::Describer<PlayerPositionManager>& d) {
    d.field("mGameManager", &PlayerPositionManager::mGameManager);
    d.shared("instance", &PlayerPositionManager::instance);
    d.field("playerPositions", &PlayerPositionManager::playerPositions);
    d.field("trailerOffset", &PlayerPositionManager::trailerOffset);
    d.field("levelItems", &PlayerPositionManager::levelItems);
    d.field("playerHolder", &PlayerPositionManager::playerHolder);
    d.field("blockOut", &PlayerPositionManager::blockOut);
    d.shared("currentLevel", &PlayerPositionManager::currentLevel);
    d.field("testing", &PlayerPositionManager::testing);
    d.field("num", &PlayerPositionManager::num);
    d.op("playerPosition", &PlayerPositionManager::playerPosition);
    d.op("setPlayerPosition", &PlayerPositionManager::setPlayerPosition);
    d.op("showHideLevelItems", &PlayerPositionManager::showHideLevelItems);
}
HB_COMPONENT(PlayerPositionManager);

}  // namespace hb
