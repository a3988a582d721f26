#pragma once
// Where the menus meet the ad manager. The ad code fills these in when it starts (setAdHooks);
// until then the release-date gate stays shut and no ad is shown.
#include <functional>

namespace hb::menus {

struct AdHooks {
    // The ad manager's release-date gate (AdManager.Instance.ShowAdsForTimeCheck()).
    std::function<bool()> showAdsForTimeCheck;
    // A display point of the ad manager (ShowSequence(n)).
    std::function<void(int)> showSequence;
    std::function<void()> showBanner;
};

void setAdHooks(AdHooks hooks);
const AdHooks& adHooks();

// False while no ad manager is there.
bool adsTimeCheck();
void showAdSequence(int point);
void showAdBanner();

}  // namespace hb::menus
