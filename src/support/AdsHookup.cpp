// Connects the ad manager to the menus, which ask for ads without knowing it: the go-to-level
// display point (the consent screen hands its answer to the video network itself). The first
// manager to wake plugs in; every call reaches the manager through `Instance` afresh, so with no manager in the game
// the gate stays shut and nothing is shown. (The level run reaches `Instance` by itself.)
#include "support/AdsHookup.h"

#include "ads/AdManager.h"
#include "support/AdsHandover.h"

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
    menus::setAdHooks(std::move(hooks));
}

}  // namespace hb
