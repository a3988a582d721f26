/*
 * Keeps one set of ad callbacks for the menus in a function-local static and calls through it,
 * testing each callback first because it may be empty.
 */
#include "support/AdsHandover.h"

#include "platform/ads/VideoAds.h"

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

void passVideoAdsMetadata(const std::string& category, const std::string& key, const std::string& value) {
    // A set hook replaces the direct call below, so the network's kit then gets the record only if
    // the hook passes it on.
    if (hooks().videoMetadata) {
        hooks().videoMetadata(category, key, value);
        return;
    }
    videoads::MetaData data(category);
    data.Set(key, value);
    videoads::Advertisement::SetMetaData(data);
}

}  // namespace hb::menus
