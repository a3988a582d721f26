#pragma once
// The ad manager as the level run and the loading screens see it: the release-date gate and the
// display points they open. The ad manager plugs itself in with `AdDisplayPoints::plugIn`, giving
// a way to reach its current `Instance`; while nothing is plugged in, or the lookup yields no
// manager, the gate stays shut and every display point does nothing.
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

// `instance` returns the ad manager's `Instance`, or nullptr when there is none.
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
