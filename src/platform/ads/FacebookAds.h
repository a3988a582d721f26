#pragma once
// The Facebook-style ad kit: banner views, interstitials and rewarded videos with their
// callbacks. Made up on this machine (nothing goes over a network); behaviour comes from
// assets/ads.json and callbacks arrive later on the game's thread, during the frame.
#include <functional>
#include <string>

#include "platform/ads/SimulatedAd.h"

namespace hb {
class GameObject;
}

namespace hb::fbads {

enum class AdSize { BANNER_HEIGHT_50 = 0, BANNER_HEIGHT_90 = 1, RECTANGLE_HEIGHT_250 = 2 };
enum class AdPosition { CUSTOM = 0, TOP = 1, BOTTOM = 2 };
// Names as the library prints them: CUSTOM, TOP, BOTTOM.
const char* toString(AdPosition position);

namespace AudienceNetworkAds {
void Initialize();
bool IsInitialized();
}  // namespace AudienceNetworkAds

using Callback = std::function<void()>;
using ErrorCallback = std::function<void(const std::string& error)>;

// Every ad object is tied to a scene object with Register(); the ad is released when it is
// disposed, destroyed, or when that object goes.
class AdView : private hb::ads::SimulatedAd {
public:
    AdView(std::string placementId, AdSize size);
    ~AdView();
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    void Register(GameObject& owner);
    void LoadAd();
    // Loaded and not released.
    bool IsValid() const;
    bool Show(AdPosition position);
    // Custom placement, in points from the top-left corner.
    bool Show(double x, double y);
    void Dispose();

    Callback AdViewDidLoad, AdViewWillLogImpression, AdViewDidClick;
    ErrorCallback AdViewDidFailWithError;

    const std::string& placementId() const { return placementId_; }
    AdSize size() const { return size_; }

private:
    std::string placementId_;
    AdSize size_;
};

class InterstitialAd : private hb::ads::SimulatedAd {
public:
    explicit InterstitialAd(std::string placementId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void Register(GameObject& owner);
    void LoadAd();
    bool IsValid() const;
    bool Show();
    void Dispose();

    Callback InterstitialAdDidLoad, InterstitialAdWillLogImpression, InterstitialAdDidClick,
        InterstitialAdDidClose, interstitialAdActivityDestroyed;
    ErrorCallback InterstitialAdDidFailWithError;

    const std::string& placementId() const { return placementId_; }

private:
    std::string placementId_;
};

class RewardedVideoAd : private hb::ads::SimulatedAd {
public:
    explicit RewardedVideoAd(std::string placementId);
    ~RewardedVideoAd();
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    void Register(GameObject& owner);
    void LoadAd();
    bool IsValid() const;
    bool Show();
    void Dispose();

    // DidSucceed / DidFail: the server's answer whether the view earned its reward.
    Callback RewardedVideoAdDidLoad, RewardedVideoAdWillLogImpression, RewardedVideoAdDidClick,
        RewardedVideoAdDidSucceed, RewardedVideoAdDidFail, RewardedVideoAdDidClose,
        rewardedVideoAdActivityDestroyed;
    ErrorCallback RewardedVideoAdDidFailWithError;

    const std::string& placementId() const { return placementId_; }

private:
    std::string placementId_;
};

}  // namespace hb::fbads
