/*
 * Requests scene 1 as soon as the component starts, without waiting for input.
 */
#include "level/SceenChange.h"

#include "platform/SceneManager.h"

namespace hb {

void SceenChange::start() { hb::SceneManager::loadScene(1); }

void SceenChange::describe(hb::Describer<SceenChange>&) {}
HB_COMPONENT(SceenChange);

}  // namespace hb
