#include "shared/AdDisplayPoints.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/Log.h"

namespace hb {

namespace AdDisplayPoints {

namespace {
// The manager in the game now, or nullptr with a log line naming what goes undone.
hb::AdManager* manager(const std::string& undone) {
    hb::AdManager* m = hb::AdManager::Instance();
    if (!m) hb::Log::warning("AdManager.Instance is not in the game: " + undone);
    return m;
}
}  // namespace

StandIns& standIns() {
    static StandIns s;
    return s;
}

bool ShowAdsForTimeCheck() {
    if (auto& f = standIns().ShowAdsForTimeCheck) return f();
    hb::AdManager* m = manager("the ads stay off");
    return m && m->ShowAdsForTimeCheck();
}
void ShowAdmobBannerRectangle() {
    if (auto& f = standIns().ShowAdmobBannerRectangle) return f();
    if (hb::AdManager* m = manager("no banner rectangle to show")) m->ShowAdmobBannerRectangle();
}
void HideAdmobBannerRectangle() {
    if (auto& f = standIns().HideAdmobBannerRectangle) return f();
    if (hb::AdManager* m = manager("no banner rectangle to hide")) m->HideAdmobBannerRectangle();
}
void ShowBanner() {
    if (auto& f = standIns().ShowBanner) return f();
    if (hb::AdManager* m = manager("no banner to show")) m->ShowBanner();
}
void ShowSequence(int sequence) {
    if (auto& f = standIns().ShowSequence) return f(sequence);
    // The text is put together before the lookup, whether or not it gets logged; for sequence 3 it
    // ends in "display point 3 shows nothing".
    if (hb::AdManager* m = manager("display point " + std::to_string(sequence) + " shows nothing")) m->ShowSequence(sequence);
}

}  // namespace AdDisplayPoints

}  // namespace hb
