/*
 * Looks the door controller up afresh on each call; while there is none, both functions do
 * nothing.
 */
#include "support/DrivingControls.h"

#include "missions/gateManager.h"

namespace DrivingControls {

void hide() {
    if (hb::gateManager* door = hb::gateManager::instance.tryGet()) door->hideControls();
}

void show() {
    if (hb::gateManager* door = hb::gateManager::instance.tryGet()) door->showControls();
}

}  // namespace DrivingControls
