/*
 * Keeps the ad callbacks in one function-local static, built on first use, and forwards the menus'
 * calls to them, passing over a hook left empty.
 */
#include "menus/AdsHandover.h"

namespace hb::menus {

namespace {
AdHooks& hooks() {
    static AdHooks h;
    return h;
}
}  // namespace

void setAdHooks(AdHooks h) { hooks() = std::move(h); }
const AdHooks& adHooks() { return hooks(); }

bool adsTimeCheck() { return hooks().showAdsForTimeCheck ? hooks().showAdsForTimeCheck() : false; }

void showAdSequence(int point) {
    if (hooks().showSequence) hooks().showSequence(point);
}

void showAdBanner() {
    if (hooks().showBanner) hooks().showBanner();
}

}  // namespace hb::menus
