/*
 * Wraps records in the ad simulator as three kinds of ad object. Each constructor adds a record
 * and keeps its id; loading, showing and releasing then go through that id. Signals come back
 * through a lambda holding the object's address, which picks the matching public callback. That
 * address is why an object cannot be copied and why its destructor releases the record. Without a
 * simulator at construction the id stays 0, and later calls do nothing or return false.
 */
#include "platform/ads/FacebookAds.h"

#include "engine/ads/AdSimulator.h"
#include "platform/GameObject.h"

namespace hb::fbads {

namespace {

using engine::ads::AdKind;
using engine::ads::AdSimulator;
using engine::ads::Network;
using engine::ads::Signal;

AdSimulator* sim() { return engine::ads::simulator(); }

bool initialized = false;
// Compared by address only and never dereferenced here, so it may outlive the world it points to.
engine::World* initializedIn = nullptr;

// Calls a copy: the callback may dispose of its own ad.
void call(const Callback& c) {
    // An empty std::function tests false, so a callback nobody assigned is skipped.
    if (auto copy = c) copy();
}
// Copies for the same reason as call(): the handler may destroy the ad that holds the original.
void callError(const ErrorCallback& c, const std::string& text) {
    if (auto copy = c) copy(text);
}

}  // namespace

const char* toString(AdPosition position) {
    switch (position) {
        case AdPosition::CUSTOM: return "CUSTOM";
        case AdPosition::TOP: return "TOP";
        case AdPosition::BOTTOM: return "BOTTOM";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "UNKNOWN";
}

namespace AudienceNetworkAds {
void Initialize() {
    initialized = true;
    initializedIn = engine::World::currentOrNull();
}
// Initialisation counts for one world: once another world is current the pointers differ and this
// is false until Initialize() runs again.
bool IsInitialized() { return initialized && initializedIn == engine::World::currentOrNull(); }
}  // namespace AudienceNetworkAds

// ---- banner view ----

AdView::AdView(std::string placementId, AdSize size) : placementId_(std::move(placementId)), size_(size) {
    if (AdSimulator* s = sim()) {
        // The callbacks are read when a signal arrives, not now, so they can be assigned or
        // replaced after construction.
        id_ = s->add(Network::Facebook, AdKind::Banner, placementId_, [this](Signal sig, const std::string& text) {
            switch (sig) {
                case Signal::Loaded: call(AdViewDidLoad); break;
                case Signal::FailedToLoad: callError(AdViewDidFailWithError, text); break;
                case Signal::Impression: call(AdViewWillLogImpression); break;
                case Signal::Click: call(AdViewDidClick); break;
                // Signals with no banner callback are dropped.
                default: break;
            }
        });
        // The size alone fixes the shape: the 250 high rectangle is 300 wide, while the 50 and 90
        // high banners pass -1 to span the screen. The bottom place set here holds until a Show()
        // call places the banner again.
        const int height = size_ == AdSize::BANNER_HEIGHT_50 ? 50 : size_ == AdSize::BANNER_HEIGHT_90 ? 90 : 250;
        s->placeBanner(id_, hb::ads::Anchor::Bottom, 0, 0, size_ == AdSize::RECTANGLE_HEIGHT_250 ? 300 : -1, height);
    }
}

// Dispose() zeroes the id, so destroying an ad that was already disposed releases nothing twice.
AdView::~AdView() { Dispose(); }

void AdView::Register(GameObject& owner) {
    tieRecordTo(owner);
}

void AdView::LoadAd() {
    loadRecord();
}

bool AdView::IsValid() const {
    return recordLoaded();
}

bool AdView::Show(AdPosition position) {
    AdSimulator* s = sim();
    // Without a simulator, or after Dispose(), there is no record to place. True means the calls
    // were made; it does not check that the ad has loaded.
    if (!s || !id_) return false;
    const int height = size_ == AdSize::BANNER_HEIGHT_50 ? 50 : size_ == AdSize::BANNER_HEIGHT_90 ? 90 : 250;
    const int width = size_ == AdSize::RECTANGLE_HEIGHT_250 ? 300 : -1;
    // Placed before it is made visible, so it does not appear at its former position first. Any
    // position but TOP goes to the bottom, CUSTOM included.
    s->placeBanner(id_, position == AdPosition::TOP ? hb::ads::Anchor::Top : hb::ads::Anchor::Bottom, 0, 0, width,
                   height);
    s->setBannerVisible(id_, true);
    return true;
}

bool AdView::Show(double x, double y) {
    AdSimulator* s = sim();
    if (!s || !id_) return false;
    const int height = size_ == AdSize::BANNER_HEIGHT_50 ? 50 : size_ == AdSize::BANNER_HEIGHT_90 ? 90 : 250;
    // At a custom point the 50 and 90 high banners are 320 wide instead of spanning the screen,
    // since they start at x rather than at the left edge.
    const int width = size_ == AdSize::RECTANGLE_HEIGHT_250 ? 300 : 320;
    s->placeBanner(id_, hb::ads::Anchor::Custom, static_cast<float>(x), static_cast<float>(y), width, height);
    s->setBannerVisible(id_, true);
    return true;
}

void AdView::Dispose() {
    releaseRecord();
}

// ---- interstitial ----

InterstitialAd::InterstitialAd(std::string placementId) : placementId_(std::move(placementId)) {
    // No placement follows as it does for a banner, because this kind covers the whole screen.
    if (AdSimulator* s = sim())
        id_ = s->add(Network::Facebook, AdKind::Interstitial, placementId_, [this](Signal sig, const std::string& text) {
            switch (sig) {
                case Signal::Loaded: call(InterstitialAdDidLoad); break;
                case Signal::FailedToLoad: callError(InterstitialAdDidFailWithError, text); break;
                case Signal::Impression: call(InterstitialAdWillLogImpression); break;
                case Signal::Click: call(InterstitialAdDidClick); break;
                case Signal::Closed: call(InterstitialAdDidClose); break;
                case Signal::ActivityDestroyed: call(interstitialAdActivityDestroyed); break;
                default: break;
            }
        });
}

// Releasing the record here keeps the lambda from being called with the address of a destroyed ad.
InterstitialAd::~InterstitialAd() { Dispose(); }

void InterstitialAd::Register(GameObject& owner) {
    tieRecordTo(owner);
}

void InterstitialAd::LoadAd() {
    loadRecord();
}

bool InterstitialAd::IsValid() const {
    return recordLoaded();
}

// False when there is no record or the simulator refuses the show; a caller waiting for the close
// callback should check it.
bool InterstitialAd::Show() {
    return showRecord();
}

void InterstitialAd::Dispose() {
    releaseRecord();
}

// ---- rewarded video ----

RewardedVideoAd::RewardedVideoAd(std::string placementId) : placementId_(std::move(placementId)) {
    if (AdSimulator* s = sim())
        id_ = s->add(Network::Facebook, AdKind::Rewarded, placementId_, [this](Signal sig, const std::string& text) {
            // Closing and earning are separate signals: Validated and NotValidated report the
            // reward, Closed only that the video went away, so a reward should not be granted on
            // close.
            switch (sig) {
                case Signal::Loaded: call(RewardedVideoAdDidLoad); break;
                case Signal::FailedToLoad: callError(RewardedVideoAdDidFailWithError, text); break;
                case Signal::Impression: call(RewardedVideoAdWillLogImpression); break;
                case Signal::Click: call(RewardedVideoAdDidClick); break;
                case Signal::Validated: call(RewardedVideoAdDidSucceed); break;
                case Signal::NotValidated: call(RewardedVideoAdDidFail); break;
                case Signal::Closed: call(RewardedVideoAdDidClose); break;
                case Signal::ActivityDestroyed: call(rewardedVideoAdActivityDestroyed); break;
                default: break;
            }
        });
}

// The record's lambda holds this object's address, so the record must go first.
RewardedVideoAd::~RewardedVideoAd() { Dispose(); }

void RewardedVideoAd::Register(GameObject& owner) {
    tieRecordTo(owner);
}

void RewardedVideoAd::LoadAd() {
    loadRecord();
}

bool RewardedVideoAd::IsValid() const {
    return recordLoaded();
}

bool RewardedVideoAd::Show() {
    return showRecord();
}

// Also zeroes the id, after which IsValid() and Show() return false and LoadAd() does nothing; a
// new ad needs a new object.
void RewardedVideoAd::Dispose() {
    releaseRecord();
}

}  // namespace hb::fbads
