#pragma once
// Where the menus meet the ad manager. The ad code fills these in when it starts (setAdHooks);
// until then the release-date gate stays shut and no ad is shown.
#include <functional>
#include <string>

namespace hb::menus {

struct AdHooks {
    // The ad manager's release-date gate (AdManager.Instance.ShowAdsForTimeCheck()).
    std::function<bool()> showAdsForTimeCheck;
    // A display point of the ad manager (ShowSequence(n)).
    std::function<void(int)> showSequence;
    std::function<void()> showBanner;
    // The video ad network's metadata call: category, key, value ("gdpr", "consent", "true").
    std::function<void(const std::string&, const std::string&, const std::string&)> videoMetadata;
};

void setAdHooks(AdHooks hooks);
const AdHooks& adHooks();

// False while no ad manager is there.
bool adsTimeCheck();
void showAdSequence(int point);
void showAdBanner();
// Hands a metadata record to the video ad network (straight to its kit while no ad code has
// plugged in).
void passVideoAdsMetadata(const std::string& category, const std::string& key, const std::string& value);

}  // namespace hb::menus
