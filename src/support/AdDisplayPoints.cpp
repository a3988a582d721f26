/*
 * Routes each display call to whatever `Instance()` yields at that moment: the answer of the
 * plugged-in function if one is set, otherwise a wrapper around the live ad manager. The function
 * sits in one static slot shared by `plugIn`, `unplug` and `Instance`. A null answer makes the
 * display calls do nothing and the gate answer false.
 */
#include "support/AdDisplayPoints.h"

#include <memory>
#include <utility>

#include "ads/AdManager.h"

namespace AdDisplayPoints {

namespace {
std::function<AdDisplay*()>& lookup() {
    static std::function<AdDisplay*()> f;
    return f;
}

// The game's ad manager seen through the display points; asked afresh at every point, so a
// scene without a manager opens nothing.
class ManagerDisplay : public AdDisplay {
public:
    explicit ManagerDisplay(hb::AdManager& m) : manager_(m) {}
    bool ShowAdsForTimeCheck() override { return manager_.ShowAdsForTimeCheck(); }
    void ShowAdmobBannerRectangle() override { manager_.ShowAdmobBannerRectangle(); }
    void HideAdmobBannerRectangle() override { manager_.HideAdmobBannerRectangle(); }
    void ShowBanner() override { manager_.ShowBanner(); }
    void ShowSequence(int sequence) override { manager_.ShowSequence(sequence); }

private:
    hb::AdManager& manager_;
};

// The wrapper holds a reference to one manager, so each call that finds a manager builds a new one
// and destroys the last. Use the returned pointer at once and do not keep it.
AdDisplay* theAdManager() {
    static std::unique_ptr<ManagerDisplay> display;
    hb::AdManager* manager = hb::AdManager::Instance();
    if (!manager) return nullptr;
    display = std::make_unique<ManagerDisplay>(*manager);
    return display.get();
}
}  // namespace

void plugIn(std::function<AdDisplay*()> instance) { lookup() = std::move(instance); }
void unplug() { lookup() = nullptr; }

// A plugged-in function that returns nullptr stands for having no manager; the real one is not
// tried then.
AdDisplay* Instance() { return lookup() ? lookup()() : theAdManager(); }

bool ShowAdsForTimeCheck() {
    AdDisplay* ads = Instance();
    return ads && ads->ShowAdsForTimeCheck();
}
void ShowAdmobBannerRectangle() {
    if (AdDisplay* ads = Instance()) ads->ShowAdmobBannerRectangle();
}
void HideAdmobBannerRectangle() {
    if (AdDisplay* ads = Instance()) ads->HideAdmobBannerRectangle();
}
void ShowBanner() {
    if (AdDisplay* ads = Instance()) ads->ShowBanner();
}
void ShowSequence(int sequence) {
    if (AdDisplay* ads = Instance()) ads->ShowSequence(sequence);
}

}  // namespace AdDisplayPoints
