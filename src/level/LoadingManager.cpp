#include "level/LoadingManager.h"

#include "level/AdDisplayPoints.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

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
    // A bar with no fill time set is simply full.
    const float step = wait > 0 ? hb::Time::deltaTime() / wait : 1.0f;
    for (auto& bar : LoadingBars)
        if (bar->fillAmount != 1) bar->setFillAmount(bar->fillAmount + step);
}

hb::Routine LoadingManager::Loading() {
    AsyOp = hb::SceneManager::loadSceneAsync(LoadingSceneIndex);
    AsyOp->allowSceneActivation = false;
    while (!AsyOp->isDone) {
        if (AsyOp->progress >= 0.9f) {
            co_await hb::waitSeconds(5);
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
