// Connects the ad manager to the menus, which ask for ads without knowing it: the go-to-level
// display point and the consent answer for the video network. The first manager to wake plugs
// in; every call reaches the manager through `Instance` afresh, so with no manager in the game
// the gate stays shut and nothing is shown. (The level run reaches `Instance` by itself.)
#include "ads/AdsHookup.h"

#include "ads/AdManager.h"
#include "menus/AdsHandover.h"
#include "platform/ads/VideoAds.h"

namespace hb {

void plugInAdManager() {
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
    // The consent answer goes to the video network only.
    hooks.videoMetadata = [](const std::string& category, const std::string& key, const std::string& value) {
        videoads::MetaData data(category);
        data.Set(key, value);
        videoads::Advertisement::SetMetaData(data);
    };
    menus::setAdHooks(std::move(hooks));
}

}  // namespace hb
