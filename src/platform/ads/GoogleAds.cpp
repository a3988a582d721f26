/*
 * Wraps records in the ad simulator as banners, interstitials and one shared rewarded video.
 * Banners and interstitials add their record in the constructor and release it in Destroy(), which
 * the destructor also calls. The shared video adds its record at the first LoadAd() instead, since
 * its ad unit is only known then. Signals return through a lambda holding the object's address,
 * and raise() turns them into the object's events.
 */
#include "platform/ads/GoogleAds.h"

#include "engine/ads/AdSimulator.h"
#include "platform/WorldResets.h"

namespace hb::gads {

namespace {

using engine::ads::AdKind;
using engine::ads::AdSimulator;
using engine::ads::Network;
using engine::ads::Signal;

AdSimulator* sim() { return engine::ads::simulator(); }

hb::ads::Anchor anchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return hb::ads::Anchor::Top;
        case AdPosition::Bottom: return hb::ads::Anchor::Bottom;
        case AdPosition::TopLeft: return hb::ads::Anchor::TopLeft;
        case AdPosition::TopRight: return hb::ads::Anchor::TopRight;
        case AdPosition::BottomLeft: return hb::ads::Anchor::BottomLeft;
        case AdPosition::BottomRight: return hb::ads::Anchor::BottomRight;
        case AdPosition::Center: return hb::ads::Anchor::Center;
    }
    // Reached only by a value outside the enum; such a banner goes to the bottom.
    return hb::ads::Anchor::Bottom;
}

// Hands a network signal to the events of one ad; `self` may be destroyed by a handler.
template <class Ad>
void raise(Ad* self, Signal s, const std::string& text) {
    // Each signal raises at most one event and self is not touched afterwards, which matters
    // because a handler may have destroyed it. Keep any added work ahead of the raise.
    switch (s) {
        case Signal::Loaded: self->OnAdLoaded.raise(self, EventArgs{}); break;
        case Signal::FailedToLoad: {
            AdFailedToLoadEventArgs args;
            args.Message = text;
            self->OnAdFailedToLoad.raise(self, args);
            break;
        }
        case Signal::Opening: self->OnAdOpening.raise(self, EventArgs{}); break;
        case Signal::LeftApplication: self->OnAdLeavingApplication.raise(self, EventArgs{}); break;
        case Signal::Closed: self->OnAdClosed.raise(self, EventArgs{}); break;
        // Other signals have no event common to these ads and are dropped.
        default: break;
    }
}

}  // namespace

// ---- banners ----

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
    if (AdSimulator* s = sim()) {
        id_ = s->add(Network::Google, AdKind::Banner, adUnitId_,
                     [this](Signal sig, const std::string& text) { raise(this, sig, text); });
        // Placed once, as the position and size do not change later; a width of -1 is passed on
        // unchanged to span the screen.
        s->placeBanner(id_, anchorOf(position_), 0, 0, size_.width, size_.height);
    }
}

// The record's lambda holds this address, so the record is released before the object goes. After
// an earlier Destroy() the id is 0 and nothing more happens.
BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
    loadRecord(request.extras());
}

void BannerView::Show() {
    showBannerRecord(true);
}

// Only visibility changes: the record stays, so Show() can bring the banner back without a new
// load.
void BannerView::Hide() {
    showBannerRecord(false);
}

void BannerView::Destroy() {
    releaseRecord();
}

bool BannerView::visible() const {
    return bannerRecordOnScreen();
}

// ---- interstitials ----

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {
    if (AdSimulator* s = sim())
        id_ = s->add(Network::Google, AdKind::Interstitial, adUnitId_,
                     [this](Signal sig, const std::string& text) { raise(this, sig, text); });
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest& request) {
    loadRecord(request.extras());
}

bool InterstitialAd::IsLoaded() const {
    return recordLoaded();
}

void InterstitialAd::Show() {
    // The success flag is dropped, so a caller learns that the ad opened from OnAdOpening, or asks
    // IsLoaded() first.
    showRecord();
}

void InterstitialAd::Destroy() {
    releaseRecord();
}

// ---- the shared rewarded video ----

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    // Built on the first call, which may be the reset below, and kept until the program ends.
    static RewardBasedVideoAd shared;
    return shared;
}
// A new world is a new run of the game: the shared object starts afresh.
HB_WORLD_RESET("shared rewarded video", [] { RewardBasedVideoAd::Instance().reset(); });

// Handlers go too, so game code must add them again in each new world. Zeroing the id makes the
// next LoadAd() add a fresh record; the old one is not removed here.
void RewardBasedVideoAd::reset() {
    OnAdLoaded.clear();
    OnAdOpening.clear();
    OnAdStarted.clear();
    OnAdClosed.clear();
    OnAdLeavingApplication.clear();
    OnAdFailedToLoad.clear();
    OnAdRewarded.clear();
    id_ = 0;
    adUnitId_.clear();
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    AdSimulator* s = sim();
    if (!s) return;
    // A record is added when there is none yet or the simulator no longer knows the id; otherwise
    // the same one is loaded again, so its lambda is not registered twice.
    if (!id_ || !s->known(id_)) {
        id_ = s->add(Network::Google, AdKind::Rewarded, adUnitId, [this](Signal sig, const std::string& text) {
            if (sig == Signal::Rewarded) {
                // The reward carries its default values, 1 of type coins.
                OnAdRewarded.raise(this, Reward{});
                return;
            }
            // One signal gives two events, opening first and then started. Touching this object
            // after the first raise relies on its living to the program's end.
            if (sig == Signal::Opening) {
                OnAdOpening.raise(this, EventArgs{});
                OnAdStarted.raise(this, EventArgs{});
                return;
            }
            raise(this, sig, text);
        });
    }
    adUnitId_ = adUnitId;
    s->load(id_, request.extras());
}

bool RewardBasedVideoAd::IsLoaded() const {
    // False before the first LoadAd() and after reset(), when the id is 0.
    return recordLoaded();
}

void RewardBasedVideoAd::Show() {
    showRecord();
}

}  // namespace hb::gads
