#pragma once
// The ad manager as the level run and the loading screens see it: the release-date gate and the
// display points they open.
//
// They reach the game's ad manager through its `Instance` (src/ads/AdManager); while there is
// none in the open scenes the gate stays shut and every display point does nothing. Tests plug
// in a stand-in with `AdDisplayPoints::plugIn`, which takes the manager's place until unplugged.
#include <functional>

class AdDisplay {
public:
    virtual ~AdDisplay() = default;
    virtual bool ShowAdsForTimeCheck() = 0;
    virtual void ShowAdmobBannerRectangle() = 0;
    virtual void HideAdmobBannerRectangle() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowSequence(int sequence) = 0;
};

namespace AdDisplayPoints {

// Puts a stand-in in the ad manager's place; `instance` returns it, or nullptr for none.
void plugIn(std::function<AdDisplay*()> instance);
void unplug();

// The ad manager's `Instance`, or nullptr.
AdDisplay* Instance();

// The gate: false without a manager.
bool ShowAdsForTimeCheck();
void ShowAdmobBannerRectangle();
void HideAdmobBannerRectangle();
void ShowBanner();
void ShowSequence(int sequence);

}  // namespace AdDisplayPoints
