/*
 * Sets the time scale to 1 when enabled, then loads LoadingSceneIndex if it lies between 0 and the
 * scene count minus 1; any other index is logged and no scene is loaded.
 */
#include "menus/MenuLoadingScreen.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace hb {

void MenuLoadingScreen::onEnable() {
    Time::setTimeScale(1);
    if (LoadingSceneIndex < 0 || LoadingSceneIndex >= SceneManager::sceneCount()) {
        Log::error(fmt::format("{}: scene {} is not in the build list", gameObject().path(), LoadingSceneIndex));
        return;
    }
    SceneManager::loadScene(LoadingSceneIndex);
}

void MenuLoadingScreen::describe(Describer<MenuLoadingScreen>& d) {
    d.field("LoadingSceneIndex", &MenuLoadingScreen::LoadingSceneIndex);
}
HB_COMPONENT(MenuLoadingScreen);

}  // namespace hb
