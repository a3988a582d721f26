/*
 * Start queues startGame by name with a delay of 4 seconds, and startGame then loads the startMenu
 * scene.
 */
#include "level/SplashManager.h"

#include "platform/SceneManager.h"

namespace hb {

void SplashManager::start() { invoke("startGame", 4); }

void SplashManager::startGame() { hb::SceneManager::loadScene("startMenu"); }

void SplashManager::describe(hb::Describer<SplashManager>& d) { d.op("startGame", &SplashManager::startGame); }
HB_COMPONENT(SplashManager);

}  // namespace hb
