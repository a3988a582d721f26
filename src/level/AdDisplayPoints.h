#pragma once
// The ad manager as the level run and the loading screens see it: the release-date gate and the
// display points they open.
//
// Seam for the ad manager (src/ads): it derives from AdDisplay as well as from its component
// base, and plugs in once, for instance from a static initialiser in its .cpp:
//
//   static const bool plugged = (AdDisplayPoints::plugIn([]() -> AdDisplay* {
//       return AdManager::Instance.tryGet();   // its class-wide `Instance`
//   }), true);
//
// The lookup runs at every display point, so whichever manager is the `Instance` at that moment
// is asked. While nothing is plugged in, or the lookup yields no manager (a scene without one),
// the gate stays shut and every display point does nothing.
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
