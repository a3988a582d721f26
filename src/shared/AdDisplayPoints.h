#pragma once
// The ad manager as the rest of the game sees it: its release-date gate and the display points
// the level run, the loading screens and the menus open. Each call reaches the ad manager's
// `Instance` (src/ads/AdManager) afresh; while there is none the gate stays shut, every display
// point does nothing and the log names the missing manager.
#include <functional>

namespace hb {

namespace AdDisplayPoints {

// The gate: false without a manager.
bool ShowAdsForTimeCheck();
void ShowAdmobBannerRectangle();
void HideAdmobBannerRectangle();
void ShowBanner();
void ShowSequence(int sequence);

// Stand-ins a test puts in the ad manager's place; the empty ones reach the real manager.
struct StandIns {
    std::function<bool()> ShowAdsForTimeCheck;
    std::function<void()> ShowAdmobBannerRectangle;
    std::function<void()> HideAdmobBannerRectangle;
    std::function<void()> ShowBanner;
    std::function<void(int)> ShowSequence;
};
StandIns& standIns();

}  // namespace AdDisplayPoints

}  // namespace hb
