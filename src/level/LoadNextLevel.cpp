/*
 * Requests scene 1 from start, with no input or delay of its own.
 */
#include "level/LoadNextLevel.h"

#include "platform/SceneManager.h"

namespace hb {

void LoadNextLevel::start() { hb::SceneManager::loadScene(1); }

void LoadNextLevel::describe(hb::Describer<LoadNextLevel>&) {}
HB_COMPONENT(LoadNextLevel);

}  // namespace hb
