#pragma once
// The game's one advertising component. It stands in the first scene, survives every load and
// is reached through `Instance`. It holds the release-date gate, walks each display point's
// sequence of ad networks, and starts and shows the Google, Facebook and video network ads.
#include <memory>
#include <string>

#include "ads/AdMob.h"
#include "ads/AdNetwork.h"
#include "ads/AdSequence.h"
#include "ads/BannerSize.h"
#include "platform/Component.h"
#include "platform/ads/FacebookAds.h"
#include "platform/ads/GoogleAds.h"
#include "platform/ads/LocalClock.h"
#include "platform/ads/VideoAds.h"

namespace hb {

class AdManager : public Component {
public:
    int Day = 1;
    int Month = 1;
    int Year = 1;
    LocalClock::DateTime releaseDate = LocalClock::minValue();
    int currentSeqNum = 0;
    Array<AdSequence> adSequences;
    BannerSize admobBannerSize = BannerSize::Banner;
    gads::AdPosition admobBannerPosition = gads::AdPosition::Bottom;
    bool isShowingBanner = false;
    BannerSize admobBannerSize02 = BannerSize::Banner;
    gads::AdPosition admobBannerPosition02 = gads::AdPosition::Top;
    bool isShowingBanner02 = false;
    gads::AdPosition admobBannerRectanglePosition = gads::AdPosition::BottomLeft;
    bool isShowingRectangle = false;
    gads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    bool initialized = false;
    std::string aSAdmobAppID;
    std::string aSAdmobBannerID;
    std::string aSAdmobBannerID02;
    std::string aSAdmobRectangleBannerID;
    std::string aSAdmobInterstitialID;
    std::string aSAdmobRewardedID;
    std::string aSReelAdsID;
    std::string FbInterstitialID;
    std::string FbRewardedID;
    std::string FbBannerID;
    bool ShowFbBanner = false;
    std::unique_ptr<fbads::AdView> adView;
    fbads::AdPosition currentAdViewPosition = fbads::AdPosition::BOTTOM;
    fbads::AdSize _FbBannerSize = fbads::AdSize::BANNER_HEIGHT_50;
    std::unique_ptr<fbads::RewardedVideoAd> rewardedVideoAd;
    std::unique_ptr<fbads::InterstitialAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    bool isRewardedUsed = false;
    bool isLoadedRewarded = false;
    bool didCloseRewarded = false;
    std::string admobBannerID;
    std::string admobBannerID02;
    std::string admobInterstitialID;
    std::string reelAdsID;
    std::string supersonicAppKey;
    bool initAdmobBanner = false;
    bool initAdmobInterstitial = false;
    bool initSuperSonic = false;
    static inline Ref<AdManager> _instance;
    std::unique_ptr<AdMob> adMob;

    // The surviving manager: found in the open scenes the first time, else re-initialised.
    static AdManager* Instance();
    bool ShowAdsForTimeCheck();
    void initialize();

    // Sequences.
    void ShowSequence(int sequenceId);
    bool showAdNetwork(AdNetwork currNetwork);
    void ShowFailover(AdNetwork current, AdNetwork failOver);
    void ShowDefaultFailover(AdNetwork current);
    void initAdNetwork(AdNetwork adNetwork);

    // Google.
    void initializeAdmobInterstitial();
    bool ShowAdmobInterstitial();
    void RequestRewardBasedVideo();
    bool ShowAdmobRewardedVideo();
    void ShowBanner();
    void HideBanner();
    void initializeAdmobBanner();
    void ShowBanner02();
    void HideBanner02();
    void initializeAdmobBanner02();
    void ShowAdmobBannerRectangle();
    void HideAdmobBannerRectangle();
    void initializeAdmobBannerRectangle();
    void HandleRewardBasedVideoRewarded(void* sender, const gads::Reward& args);
    void HandleRewardBasedVideoClosed(void* sender, const gads::EventArgs& args);

    // Facebook.
    void FBinitlization();
    void LoadFbInterstitial();
    bool ShowFbInterstitial();
    void LoadFbRewardedVideo();
    bool ShowFbRewardedVideo();
    void ShowFBBanner();
    void ChangePosition();
    void SetAdViewPosition(fbads::AdPosition position);
    void HideFBBanner();

    // The video network.
    void initializeReelAds();
    bool ShowReelAds();
    bool ShowReelRewardedVideo(const std::string& zone);
    void AdCallbackhandler(videoads::ShowResult result);

    bool IsRewardedReady();
    void RewardedAdReward();

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(Describer<AdManager>& d);

private:
    bool bothAtTheBottom() const;
    // A later copy that removed itself: it takes no further part.
    bool duplicate_ = false;
    // The Facebook rewarded video's load failed offline; the next show loads it again.
    bool fbRewardedLostOffline_ = false;
};

}  // namespace hb
