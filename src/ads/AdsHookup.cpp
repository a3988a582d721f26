// Connects the ad manager to the places that ask for ads without knowing it: the level run's
// and loading screens' display points, and the menus' consent and go-to-level calls. The first
// manager to wake plugs in; every call reaches the manager through `Instance` afresh, so with
// no manager in the game the gate stays shut and nothing is shown.
#include "ads/AdsHookup.h"

#include "ads/AdManager.h"
#include "level/AdDisplayPoints.h"
#include "menus/AdsHandover.h"
#include "platform/ads/VideoAds.h"

namespace hb {

namespace {

// The level's view of the ad manager, forwarding to the manager `Instance` returned.
class ManagerDisplay final : public AdDisplay {
public:
    AdManager* manager = nullptr;
    bool ShowAdsForTimeCheck() override { return manager->ShowAdsForTimeCheck(); }
    void ShowAdmobBannerRectangle() override { manager->ShowAdmobBannerRectangle(); }
    void HideAdmobBannerRectangle() override { manager->HideAdmobBannerRectangle(); }
    void ShowBanner() override { manager->ShowBanner(); }
    void ShowSequence(int sequence) override { manager->ShowSequence(sequence); }
};

AdDisplay* displayOfInstance() {
    static ManagerDisplay display;
    display.manager = AdManager::Instance();
    return display.manager ? &display : nullptr;
}

}  // namespace

void plugInAdManager() {
    AdDisplayPoints::plugIn(displayOfInstance);

    menus::AdHooks hooks;
    hooks.showAdsForTimeCheck = [] {
        AdManager* m = AdManager::Instance();
        return m && m->ShowAdsForTimeCheck();
    };
    hooks.showSequence = [](int point) {
        if (AdManager* m = AdManager::Instance()) m->ShowSequence(point);
    };
    hooks.showBanner = [] {
        if (AdManager* m = AdManager::Instance()) m->ShowBanner();
    };
    // The consent answer goes to the video network only, with or without a manager.
    hooks.videoMetadata = [](const std::string& category, const std::string& key, const std::string& value) {
        videoads::MetaData data(category);
        data.Set(key, value);
        videoads::Advertisement::SetMetaData(data);
    };
    menus::setAdHooks(std::move(hooks));
}

}  // namespace hb
