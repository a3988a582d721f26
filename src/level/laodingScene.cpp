/*
 * Loads the scene at LoadingSceneIndex in the background from a routine begun in start. Each frame
 * the routine copies the load's progress to the bar and lets openWhenReady decide whether the
 * scene may open, until the load is done.
 */
#include "level/laodingScene.h"

#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace hb {

void laodingScene::start() { startRoutine("Loading", Loading()); }

hb::Routine laodingScene::Loading() {
    hb::Log::info("Code over Loading");
    hb::Log::info("No error over");
    AsyOp = hb::SceneManager::loadSceneAsync(LoadingSceneIndex);
    // Holds the new scene back until openWhenReady has filled the bar.
    AsyOp->allowSceneActivation = false;
    for (;;) {
        if (AsyOp->isDone) {
            openWhenReady();
            co_return;
        }
        _LoadingBar->setFillAmount(AsyOp->progress);
        openWhenReady();
        co_await hb::nextFrame();
    }
}

void laodingScene::openWhenReady() {
    // An exact match: 0.89 or 0.95 both leave the scene held.
    if (AsyOp->progress != 0.9f) return;
    _LoadingBar->setFillAmount(1);
    AsyOp->allowSceneActivation = true;
}

void laodingScene::describe(hb::Describer<laodingScene>& d) {
    d.field("_LoadingBar", &laodingScene::_LoadingBar);
    d.field("LoadingSceneIndex", &laodingScene::LoadingSceneIndex);
}
HB_COMPONENT(laodingScene);

}  // namespace hb
