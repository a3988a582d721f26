/*
 * Holds one replaceable lookup function and forwards each ad call through it. Instance() runs the
 * lookup afresh on every call, so no manager pointer is kept here and a swapped or vanished
 * manager is noticed at the next call.
 */
#include "level/AdDisplayPoints.h"

#include <utility>

namespace AdDisplayPoints {

namespace {
// A function-local static is built on first use, so plugging in works even during another file's
// static initialisation.
std::function<AdDisplay*()>& lookup() {
    static std::function<AdDisplay*()> f;
    return f;
}
}  // namespace

void plugIn(std::function<AdDisplay*()> instance) { lookup() = std::move(instance); }
void unplug() { lookup() = nullptr; }

AdDisplay* Instance() { return lookup() ? lookup()() : nullptr; }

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
