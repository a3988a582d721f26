#pragma once
// The Google banners and interstitial of the ad manager: makes and loads the three banner
// views, keeps one interstitial loaded, answers whether it could be shown, and reloads a failed
// interstitial at once up to twenty times before giving up for the rest of the run. A load lost
// for want of an internet connection is no such failure: the next show asks again.
#include <memory>
#include <string>

#include "platform/ads/GoogleAds.h"

namespace hb {

class AdMob {
public:
    // Failed loads retried before interstitials stop for good.
    static constexpr int kRetries = 20;

    std::unique_ptr<gads::BannerView> bannerView;
    std::unique_ptr<gads::BannerView> bannerView02;
    std::unique_ptr<gads::BannerView> bannerViewRectangle;
    std::unique_ptr<gads::InterstitialAd> interstitial;
    bool interstitialShowed = false;
    bool interstitialStopped = false;
    int interstitialFailedCounter = 0;
    std::string interstitialID;
    gads::RewardBasedVideoAd* rewardBasedVideo = nullptr;

    void RequestBanner(const std::string& adID, gads::AdSize adSize, gads::AdPosition adPosition);
    void RequestBanner02(const std::string& adID, gads::AdSize adSize, gads::AdPosition adPosition);
    void RequestBannerRectangle(const std::string& adID, gads::AdSize adSize, gads::AdPosition adPosition);
    void RequestInterstitial(const std::string& adID);
    void ReinitializeIterstitial();
    bool ShowInterstitial();
    gads::AdRequest createAdRequest();

    // First banner.
    void HandleAdLoaded(void* sender, const gads::EventArgs& args);
    void HandleAdFailedToLoad(void* sender, const gads::AdFailedToLoadEventArgs& args);
    void HandleAdOpened(void* sender, const gads::EventArgs& args);
    void HandleAdClosing(void* sender, const gads::EventArgs& args);
    void HandleAdClosed(void* sender, const gads::EventArgs& args);
    void HandleAdLeftApplication(void* sender, const gads::EventArgs& args);
    // Interstitial.
    void HandleInterstitialLoaded(void* sender, const gads::EventArgs& args);
    void HandleInterstitialFailedToLoad(void* sender, const gads::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(void* sender, const gads::EventArgs& args);
    void HandleInterstitialClosing(void* sender, const gads::EventArgs& args);
    void HandleInterstitialClosed(void* sender, const gads::EventArgs& args);
    void HandleInterstitialLeftApplication(void* sender, const gads::EventArgs& args);

private:
    bool waitingForConnection_ = false;  // the last interstitial load failed offline
};

}  // namespace hb
