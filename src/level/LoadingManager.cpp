#include "level/LoadingManager.h"

#include "shared/AdDisplayPoints.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace hb {

void LoadingManager::start() {
    hb::Time::setTimeScale(1);
    startRoutine("Loading", Loading());
    if (AdDisplayPoints::ShowAdsForTimeCheck()) {
        AdDisplayPoints::ShowAdmobBannerRectangle();
        AdDisplayPoints::ShowBanner();
    }
}

void LoadingManager::update() { LoadingALLBars(); }

void LoadingManager::LoadingALLBars() {
    // The screen counts the player's seconds, not the level's: whatever stops time in the
    // level left behind cannot hold the bars. A bar with no fill time set is simply full.
    const float step = wait > 0 ? hb::Time::unscaledDeltaTime() / wait : 1.0f;
    for (auto& bar : LoadingBars)
        if (bar->fillAmount != 1) bar->setFillAmount(bar->fillAmount + step);
}

hb::Routine LoadingManager::Loading() {
    AsyOp = hb::SceneManager::loadSceneAsync(LoadingSceneIndex);
    AsyOp->allowSceneActivation = false;
    while (!AsyOp->isDone) {
        if (AsyOp->progress >= 0.9f) {
            // Once started, the screen always opens its scene, even if time is stopped again
            // under it.
            co_await hb::waitRealSeconds(5);
            AdDisplayPoints::HideAdmobBannerRectangle();
            AsyOp->allowSceneActivation = true;
        }
        co_await hb::nextFrame();
    }
}

void LoadingManager::describe(hb::Describer<LoadingManager>& d) {
    d.field("LoadingBars", &LoadingManager::LoadingBars);
    d.field("LoadingSceneIndex", &LoadingManager::LoadingSceneIndex);
    d.field("wait", &LoadingManager::wait);
    d.op("LoadingALLBars", &LoadingManager::LoadingALLBars);
}
HB_COMPONENT(LoadingManager);

}  // namespace hb
