/*
 * Shows the game's ads through three networks and keeps one manager alive across scenes.
 * ShowSequence picks the next network of a sequence, showAdNetwork passes the call to that
 * network's show method, and a false result sends it on to the sequence's fail-over network. Show
 * methods that find nothing loaded mostly start a load for the next time. awake must run first,
 * since it creates adMob and fetches the shared rewarded video that the Google methods use without
 * checking. Rewards do not travel as amounts: RewardedAdReward clears pending flags kept in Prefs.
 */
#include "ads/AdManager.h"

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace hb {

// ---- accessor and gate ----

AdManager* AdManager::Instance() {
    // No manager has claimed the place yet, so search the scene. The result is null if there is
    // none, and callers have to expect that. A manager found here is returned before initialize
    // has been called on it; its own awake, start or the next Instance call does that.
    if (!_instance) {
        AdManager* found = findObjectOfType<AdManager>();
        if (!found) return nullptr;
        _instance = Ref<AdManager>(found);
        dontDestroyOnLoad(found->gameObject());
        return found;
    }
    AdManager& manager = _instance.get();
    manager.initialize();
    return &manager;
}

// releaseDate is midnight at the start of the set day, worked out in start. With 5 March set, this
// is false at 23:59 on 4 March and true from 00:00 on the 5th. An invalid date becomes the minimum
// value, so the check then passes at once.
bool AdManager::ShowAdsForTimeCheck() { return releaseDate <= LocalClock::now(); }

// Copies the configured aS ids into the working ids one time. Changing an aS field after that has
// no effect on the copied ids. The log line stands before the guard, so it appears on repeated
// calls too.
void AdManager::initialize() {
    Log::info("initialize called...");
    if (initialized) return;
    admobBannerID = aSAdmobBannerID;
    admobBannerID02 = aSAdmobBannerID02;
    admobInterstitialID = aSAdmobInterstitialID;
    reelAdsID = aSReelAdsID;
    initialized = true;
}

// ---- creation and start-up ----

void AdManager::awake() {
    // The first manager to wake claims the shared place and is kept when scenes change.
    if (!_instance) {
        _instance = Ref<AdManager>(this);
        initialize();
        dontDestroyOnLoad(gameObject());
    } else if (_instance.tryGet() != this) {
        // A manager arriving with a later scene: the first one stays in charge.
        duplicate_ = true;
        setEnabled(false);
        destroy(gameObject());
    }
    // A duplicate passes through here as well, so both members are set on it too. The video is the
    // library's shared object and is only pointed to, while adMob belongs to this manager.
    rewardBasedVideo = &gads::RewardBasedVideoAd::Instance();
    adMob = std::make_unique<AdMob>();
}

void AdManager::start() {
    // A duplicate must not load ads or add a second set of handlers to the shared video.
    if (duplicate_) return;
    Log::info(std::string("currentAdViewPosition  ::  ") + fbads::toString(currentAdViewPosition));
    // Repeats the claim made in awake. initialize returns early if the ids have been copied
    // already.
    _instance = Ref<AdManager>(this);
    initialize();
    dontDestroyOnLoad(gameObject());
    // Both loads are called by name after a delay of 2, which lets FBinitlization below initialize
    // the Facebook library first. Renaming either method means changing these strings as well.
    invoke("LoadFbInterstitial", 2);
    invoke("LoadFbRewardedVideo", 2);
    FBinitlization();
    RequestRewardBasedVideo();
    // The shared video outlives any one manager: reach this one through a handle.
    Ref<AdManager> self(this);
    rewardBasedVideo->OnAdRewarded += [self](void* sender, const gads::Reward& args) {
        if (AdManager* m = self.tryGet()) m->HandleRewardBasedVideoRewarded(sender, args);
    };
    rewardBasedVideo->OnAdClosed += [self](void* sender, const gads::EventArgs& args) {
        if (AdManager* m = self.tryGet()) m->HandleRewardBasedVideoClosed(sender, args);
    };
    // The validity test comes first so that a date such as 31 February is never built; the minimum
    // value stands in for it and ShowAdsForTimeCheck passes.
    releaseDate = LocalClock::isValidDate(Year, Month, Day) ? LocalClock::DateTime{Year, Month, Day, 0, 0, 0}
                                                            : LocalClock::minValue();
}

void AdManager::onDestroy() {
    // Either ad can be null here, because only the load methods create them and those run after a
    // delay.
    if (interstitialAd) interstitialAd->Dispose();
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
}

// ---- sequences ----

void AdManager::ShowSequence(int sequenceId) {
    if (sequenceId < 0 || sequenceId > adSequences.length() - 1) return;
    // Remembered for ShowDefaultFailover. It is set before the checks below, so it also names a
    // sequence that turns out to be empty or skips its first showing.
    currentSeqNum = sequenceId;
    AdSequence& s = adSequences[sequenceId];
    if (s.adSequence.empty()) return;
    // A count set out of range in the scene starts over at the first network.
    if (s.count < 0 || s.count >= s.adSequence.length()) s.count = 0;
    const AdNetwork n = s.adSequence[s.count];
    // Leaves before the count moves, so a skipped call does not use up a network: the next call
    // still starts with the same one. IsFirst is asked only when skipFirst is set.
    if (s.skipFirst && s.IsFirst()) return;
    // Goes round the networks in turn: with three of them the count runs 0, 1, 2, 0. It moves
    // before the ad is tried, so a network that fails also loses its turn. The number logged next
    // is the upcoming index, while the name logged after it is the current network.
    s.count = (s.count + 1) % s.adSequence.length();
    Log::info(std::to_string(s.count));
    Log::info(toString(n));
    // The fail-over is tried once and its own result is dropped. If it is the same network that
    // just failed, it is not asked again.
    if (!showAdNetwork(n) && s.failOver != n) showAdNetwork(s.failOver);
}

// The result steers the fail-over: false means this network had nothing to show and another may be
// tried. True does not prove that an ad appeared, as the Facebook rewarded video and the default
// case return it regardless.
bool AdManager::showAdNetwork(AdNetwork currNetwork) {
    switch (currNetwork) {
        case AdNetwork::ADMOBINTERSTITIAL: return ShowAdmobInterstitial();
        case AdNetwork::REELADS: return ShowReelAds();
        case AdNetwork::FACEBOOKINTERSTITIAL: return ShowFbInterstitial();
        case AdNetwork::ADMOBREWARDEDVIDEO: return ShowAdmobRewardedVideo();
        case AdNetwork::REELADSREWARDEDVIDEO: return ShowReelRewardedVideo("rewardedVideo");
        case AdNetwork::FACEBOOKREWARDEDVIDEO: return ShowFbRewardedVideo();
        default: return true;  // EMPTY and unknown numbers count as shown
    }
}

void AdManager::ShowFailover(AdNetwork current, AdNetwork failOver) {
    // Does not test whether current failed; calling this is already the decision to move on.
    if (failOver != current) showAdNetwork(failOver);
}

void AdManager::ShowDefaultFailover(AdNetwork current) {
    // currentSeqNum holds the last sequence ShowSequence accepted, but it is a described field
    // too, so it is checked before it is used as an index.
    if (currentSeqNum < 0 || currentSeqNum >= adSequences.length()) return;
    ShowFailover(current, adSequences[currentSeqNum].failOver);
}

// Prepares a network without showing anything. Both video network entries share one
// initialization, while each Facebook entry replaces the ad object held so far with a new one that
// starts loading.
void AdManager::initAdNetwork(AdNetwork adNetwork) {
    switch (adNetwork) {
        case AdNetwork::ADMOBINTERSTITIAL: initializeAdmobInterstitial(); break;
        case AdNetwork::REELADS:
        case AdNetwork::REELADSREWARDEDVIDEO: initializeReelAds(); break;
        case AdNetwork::FACEBOOKINTERSTITIAL: LoadFbInterstitial(); break;
        case AdNetwork::ADMOBREWARDEDVIDEO: RequestRewardBasedVideo(); break;
        case AdNetwork::FACEBOOKREWARDEDVIDEO: LoadFbRewardedVideo(); break;
        default: break;
    }
}

// ---- Google ----

void AdManager::initializeAdmobInterstitial() {
    // The flag says that the request was made, not that an ad has arrived.
    if (initAdmobInterstitial) return;
    adMob->RequestInterstitial(admobInterstitialID);
    initAdmobInterstitial = true;
}

bool AdManager::ShowAdmobInterstitial() {
    // Makes sure the first request has gone out even if nobody called initAdNetwork before.
    initializeAdmobInterstitial();
    return adMob->ShowInterstitial();
}

void AdManager::RequestRewardBasedVideo() {
    // Reads the aS id directly, since initialize keeps no working copy of it. Called at start,
    // after each closed video, and when a show finds nothing loaded.
    rewardBasedVideo->LoadAd(gads::AdRequest::Builder().Build(), aSAdmobRewardedID);
}

bool AdManager::ShowAdmobRewardedVideo() {
    if (rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return true;
    }
    // Nothing is ready, so ask for a video for a later call and return false now, which lets
    // ShowSequence try the fail-over at once.
    RequestRewardBasedVideo();
    return false;
}

// One banner along the bottom edge at a time: the Google banner and the Facebook banner would
// lie on top of each other there, so showing one at the bottom takes the other away.
bool AdManager::bothAtTheBottom() const {
    // Compares the positions only, not whether either banner is on screen; ShowBanner and
    // ShowFBBanner test that themselves before they take the other away.
    return admobBannerPosition == gads::AdPosition::Bottom && currentAdViewPosition == fbads::AdPosition::BOTTOM;
}

// The three Google banner slots (the banner, the second banner, the medium rectangle) work
// alike: showing one that is not on screen requests a fresh view for it and shows that;
// hiding keeps the view, so a slot never shown has nothing to hide.
namespace {
// view is a reference to the slot's own pointer, so the view that request puts there is the one
// shown. request must leave it non-null, because it is used straight away.
template <class Request>
void showBannerSlot(bool& showing, std::unique_ptr<gads::BannerView>& view, Request request) {
    if (showing) return;
    request();
    view->Show();
    showing = true;
}

void hideBannerSlot(bool& showing, std::unique_ptr<gads::BannerView>& view) {
    // Without a view the flag stays as it is. After a hide the flag is false, so the next show
    // requests a new view instead of bringing this one back.
    if (!view) return;
    view->Hide();
    showing = false;
}
}  // namespace

void AdManager::ShowBanner() {
    // showBannerSlot makes the same test, but it is needed here first: otherwise a repeated call
    // could remove the Facebook banner although nothing new is shown.
    if (isShowingBanner) return;
    // A non-null adView means that a Facebook banner exists. It is taken down before the Google
    // banner appears, so the two do not overlap.
    if (adView && bothAtTheBottom()) HideFBBanner();
    showBannerSlot(isShowingBanner, adMob->bannerView, [this] { initializeAdmobBanner(); });
}

void AdManager::HideBanner() { hideBannerSlot(isShowingBanner, adMob->bannerView); }

void AdManager::initializeAdmobBanner() {
    adMob->RequestBanner(admobBannerID, gads::AdSize::Banner(), admobBannerPosition);
}

void AdManager::ShowBanner02() {
    // bothAtTheBottom looks at the first banner's position, not at admobBannerPosition02, so this
    // slot leaves the Facebook banner alone.
    showBannerSlot(isShowingBanner02, adMob->bannerView02, [this] { initializeAdmobBanner02(); });
}

void AdManager::HideBanner02() { hideBannerSlot(isShowingBanner02, adMob->bannerView02); }

void AdManager::initializeAdmobBanner02() {
    adMob->RequestBanner02(admobBannerID02, gads::AdSize::Banner(), admobBannerPosition02);
}

void AdManager::ShowAdmobBannerRectangle() {
    showBannerSlot(isShowingRectangle, adMob->bannerViewRectangle, [this] { initializeAdmobBannerRectangle(); });
}

void AdManager::HideAdmobBannerRectangle() { hideBannerSlot(isShowingRectangle, adMob->bannerViewRectangle); }

void AdManager::initializeAdmobBannerRectangle() {
    // The rectangle's id is also read straight from its aS field, having no working copy.
    adMob->RequestBannerRectangle(aSAdmobRectangleBannerID, gads::AdSize::MediumRectangle(),
                                  admobBannerRectanglePosition);
}

// The amount and type in the reward are ignored; what was earned is decided by the flags in Prefs.
void AdManager::HandleRewardBasedVideoRewarded(void*, const gads::Reward&) { RewardedAdReward(); }

void AdManager::HandleRewardBasedVideoClosed(void*, const gads::EventArgs&) {
    // A video plays once, so the next one is requested as soon as this one closes. Time goes back
    // to normal speed whether or not a reward was given.
    RequestRewardBasedVideo();
    Time::setTimeScale(1);
}

// ---- Facebook ----

void AdManager::FBinitlization() {
    // Has to come before the first Facebook view is made further down.
    fbads::AudienceNetworkAds::Initialize();
    if (ShowFbBanner) ChangePosition();
    ShowFBBanner();
}

void AdManager::LoadFbInterstitial() {
    // Assigning destroys the ad held before. All handlers are set before LoadAd at the end, so
    // even a quick answer finds them in place.
    interstitialAd = std::make_unique<fbads::InterstitialAd>(FbInterstitialID);
    interstitialAd->Register(gameObject());
    // These handlers hold a plain this, because the ad is owned by this manager. The shared Google
    // video is not, which is why its handlers go through a Ref.
    interstitialAd->InterstitialAdDidLoad = [this] {
        Log::info("Interstitial ad loaded.");
        isLoaded = true;
        didClose = false;
    };
    // A failed load leaves isLoaded unset, so the next ShowFbInterstitial starts another load.
    interstitialAd->InterstitialAdDidFailWithError = [](const std::string& error) {
        Log::info("Interstitial ad failed to load with error: " + error);
    };
    interstitialAd->InterstitialAdWillLogImpression = [] { Log::info("Interstitial ad logged impression."); };
    interstitialAd->InterstitialAdDidClick = [] { Log::info("Interstitial ad clicked."); };
    interstitialAd->InterstitialAdDidClose = [this] {
        Log::info("Interstitial ad did close.");
        // Set before Dispose, so that an activity destroyed as a result is seen as properly closed
        // and not logged as cut short.
        didClose = true;
        if (interstitialAd) interstitialAd->Dispose();
    };
    interstitialAd->interstitialAdActivityDestroyed = [this] {
        if (didClose) return;
        Log::info("Interstitial activity destroyed without being closed first.");
        Log::info("Game should resume.");
    };
    interstitialAd->LoadAd();
}

bool AdManager::ShowFbInterstitial() {
    // False lets ShowSequence use the fail-over while the new load is under way.
    if (!isLoaded || !interstitialAd) {
        LoadFbInterstitial();
        return false;
    }
    interstitialAd->Show();
    // The loaded ad is spent. Until the load started 5 later reports success, further shows return
    // false.
    isLoaded = false;
    invoke("LoadFbInterstitial", 5);
    return true;
}

// Works like LoadFbInterstitial with its own pair of flags, but also remembers whether a failure
// came from having no connection.
void AdManager::LoadFbRewardedVideo() {
    rewardedVideoAd = std::make_unique<fbads::RewardedVideoAd>(FbRewardedID);
    rewardedVideoAd->Register(gameObject());
    rewardedVideoAd->RewardedVideoAdDidLoad = [this] {
        Log::info("RewardedVideo ad loaded.");
        isLoadedRewarded = true;
        didCloseRewarded = false;
    };
    rewardedVideoAd->RewardedVideoAdDidFailWithError = [this](const std::string& error) {
        Log::info("RewardedVideo ad failed to load with error: " + error);
        // Overwritten on each failure: true if the device was offline, false if the network
        // answered without an ad. Only the offline case gets another try in ShowFbRewardedVideo.
        fbRewardedLostOffline_ =
            Application::internetReachability() == Application::NetworkReachability::NotReachable;
    };
    rewardedVideoAd->RewardedVideoAdWillLogImpression = [] { Log::info("RewardedVideo ad logged impression."); };
    rewardedVideoAd->RewardedVideoAdDidClick = [] { Log::info("RewardedVideo ad clicked."); };
    rewardedVideoAd->RewardedVideoAdDidSucceed = [] { Log::info("Rewarded video ad validated by server"); };
    rewardedVideoAd->RewardedVideoAdDidFail = [] {
        Log::info("Rewarded video ad not validated, or no response from server");
    };
    rewardedVideoAd->RewardedVideoAdDidClose = [this] {
        Log::info("Rewarded video ad did close.");
        didCloseRewarded = true;
        if (rewardedVideoAd) rewardedVideoAd->Dispose();
    };
    rewardedVideoAd->rewardedVideoAdActivityDestroyed = [this] {
        if (didCloseRewarded) return;
        Log::info("Rewarded video activity destroyed without being closed first.");
        Log::info("Game should resume. User should not get a reward.");
    };
    rewardedVideoAd->LoadAd();
}

bool AdManager::ShowFbRewardedVideo() {
    if (isLoadedRewarded && rewardedVideoAd) {
        rewardedVideoAd->Show();
        isLoadedRewarded = false;
    } else if (fbRewardedLostOffline_) {
        // The one load of the run came to nothing for want of a connection: ask once more.
        fbRewardedLostOffline_ = false;
        // The flag is cleared before the load, so if this one also fails offline its handler can
        // set it again and a later call may retry.
        LoadFbRewardedVideo();
    }
    return true;  // a missing Facebook video never leads to the fail-over network
}

void AdManager::ShowFBBanner() {
    // The mirror of the test in ShowBanner: the Google banner gives way when both are set to the
    // bottom.
    if (isShowingBanner && bothAtTheBottom()) HideBanner();
    // The old view is disposed before its pointer is replaced, so repeated calls leave one
    // Facebook banner.
    if (adView) adView->Dispose();
    adView = std::make_unique<fbads::AdView>(FbBannerID, _FbBannerSize);
    adView->Register(gameObject());
    // Needs the new adView, since SetAdViewPosition does nothing without one. It places the view
    // before its load begins.
    ChangePosition();
    adView->AdViewDidLoad = [this] {
        [[maybe_unused]] const bool valid = adView && adView->IsValid();
        Log::info("Banner loaded");
    };
    adView->AdViewDidFailWithError = [](const std::string& error) {
        Log::info("Banner failed to load with error: " + error);
    };
    adView->AdViewWillLogImpression = [] { Log::info("Banner logged impression."); };
    adView->AdViewDidClick = [] { Log::info("Banner clicked."); };
    adView->LoadAd();
}

// Applies the stored position again to the present view. A value other than these three does
// nothing.
void AdManager::ChangePosition() {
    switch (currentAdViewPosition) {
        case fbads::AdPosition::CUSTOM:
            Log::info("custom");
            SetAdViewPosition(fbads::AdPosition::CUSTOM);
            break;
        case fbads::AdPosition::TOP:
            Log::info("top");
            SetAdViewPosition(fbads::AdPosition::TOP);
            break;
        case fbads::AdPosition::BOTTOM:
            Log::info("buttom");
            SetAdViewPosition(fbads::AdPosition::BOTTOM);
            break;
        default: break;
    }
}

void AdManager::SetAdViewPosition(fbads::AdPosition position) {
    // Without a view the request is dropped and the stored position stays. Asking for TOP with no
    // banner up, for example, leaves BOTTOM stored, and ShowFBBanner will use that.
    if (!adView) return;
    switch (position) {
        case fbads::AdPosition::CUSTOM: adView->Show(0, 100); break;
        case fbads::AdPosition::TOP: adView->Show(fbads::AdPosition::TOP); break;
        case fbads::AdPosition::BOTTOM: adView->Show(fbads::AdPosition::BOTTOM); break;
        default: return;
    }
    // Stored only after the view was really placed, because bothAtTheBottom relies on it.
    currentAdViewPosition = position;
}

void AdManager::HideFBBanner() {
    if (adView) {
        adView->Dispose();
        // Null is how ShowBanner and SetAdViewPosition tell that there is no Facebook banner, so
        // disposing alone would not be enough.
        adView.reset();
    }
    Log::info("AdViewTest was destroyed!");
}

// ---- the video network ----

void AdManager::initializeReelAds() {
    // Both show and initAdNetwork come through here; the second test keeps repeated calls from
    // initializing the library again.
    if (videoads::Advertisement::isSupported() && !videoads::Advertisement::isInitialized())
        videoads::Advertisement::Initialize(reelAdsID);
}

bool AdManager::ShowReelAds() {
    initializeReelAds();
    // If the library is still getting ready just after the call above, this returns false and the
    // fail-over gets its chance.
    if (!videoads::Advertisement::isSupported() || !videoads::Advertisement::IsReady()) return false;
    videoads::Advertisement::Show();
    return true;
}

bool AdManager::ShowReelRewardedVideo(const std::string& zone) {
    videoads::ShowOptions options;
    // The callback is handed to the library's static interface and may come after this manager is
    // gone, so it holds a Ref and does nothing then.
    Ref<AdManager> self(this);
    options.resultCallback = [self](videoads::ShowResult result) {
        if (AdManager* m = self.tryGet()) m->AdCallbackhandler(result);
    };
    if (!videoads::Advertisement::IsReady(zone)) return false;
    videoads::Advertisement::Show(zone, options);
    return true;
}

// Failed and Skipped restore normal speed directly and give nothing. Finished leaves both to
// RewardedAdReward, which sets the speed only when it finds a pending flag.
void AdManager::AdCallbackhandler(videoads::ShowResult result) {
    switch (result) {
        case videoads::ShowResult::Failed:
            Time::setTimeScale(1);
            Log::info("I swear this has never happened to me before");
            break;
        case videoads::ShowResult::Skipped:
            Time::setTimeScale(1);
            Log::info("Ad skipped. Son, I am dissapointed in you");
            break;
        case videoads::ShowResult::Finished:
            RewardedAdReward();
            Log::info("Ad Finished. Rewarding player...");
            break;
    }
}

bool AdManager::IsRewardedReady() {
    // Asks the video network and the Google video; a loaded Facebook video does not count here.
    return videoads::Advertisement::IsReady("rewardedVideo") || rewardBasedVideo->IsLoaded();
}

void AdManager::RewardedAdReward() {
    // Each flag marks the store item a pending video was watched for; no balance changes here.
    for (const char* key : {"Gernades", "Health", "Coins", "SpinTurns"}) {
        // A flag of 1 means pending. With Coins at 1 and the others at 0, only Coins is reset and
        // the speed restored. If several are pending, one video clears them all.
        if (Prefs::getInt(key) != 1) continue;
        Prefs::setInt(key, 0);
        Time::setTimeScale(1);
        // key is a plain character pointer, so it is wrapped in a string to compare the text and
        // not the address. The spelling is that of the stored key and must match whoever sets it.
        if (std::string(key) == "Gernades") Log::info("Code in  Grenades");
    }
}

// ---- description ----

void AdManager::describe(Describer<AdManager>& d) {
    // These three make up the release date that start turns into releaseDate.
    d.field("Day", &AdManager::Day);
    d.field("Month", &AdManager::Month);
    d.field("Year", &AdManager::Year);
    d.field("currentSeqNum", &AdManager::currentSeqNum);
    d.field("adSequences", &AdManager::adSequences);
    d.field("admobBannerSize", &AdManager::admobBannerSize);
    d.field("admobBannerPosition", &AdManager::admobBannerPosition);
    d.field("isShowingBanner", &AdManager::isShowingBanner);
    d.field("admobBannerSize02", &AdManager::admobBannerSize02);
    d.field("admobBannerPosition02", &AdManager::admobBannerPosition02);
    d.field("isShowingBanner02", &AdManager::isShowingBanner02);
    d.field("admobBannerRectanglePosition", &AdManager::admobBannerRectanglePosition);
    d.field("isShowingRectangle", &AdManager::isShowingRectangle);
    // While this is true, initialize leaves the working ids described further down as they are.
    d.field("initialized", &AdManager::initialized);
    d.field("aSAdmobAppID", &AdManager::aSAdmobAppID);
    d.field("aSAdmobBannerID", &AdManager::aSAdmobBannerID);
    d.field("aSAdmobBannerID02", &AdManager::aSAdmobBannerID02);
    d.field("aSAdmobRectangleBannerID", &AdManager::aSAdmobRectangleBannerID);
    d.field("aSAdmobInterstitialID", &AdManager::aSAdmobInterstitialID);
    d.field("aSAdmobRewardedID", &AdManager::aSAdmobRewardedID);
    d.field("aSReelAdsID", &AdManager::aSReelAdsID);
    d.field("FbInterstitialID", &AdManager::FbInterstitialID);
    d.field("FbRewardedID", &AdManager::FbRewardedID);
    d.field("FbBannerID", &AdManager::FbBannerID);
    d.field("ShowFbBanner", &AdManager::ShowFbBanner);
    d.field("currentAdViewPosition", &AdManager::currentAdViewPosition);
    d.field("_FbBannerSize", &AdManager::_FbBannerSize);
    d.field("isLoaded", &AdManager::isLoaded);
    d.field("didClose", &AdManager::didClose);
    d.field("isRewardedUsed", &AdManager::isRewardedUsed);
    d.field("isLoadedRewarded", &AdManager::isLoadedRewarded);
    d.field("didCloseRewarded", &AdManager::didCloseRewarded);
    d.field("admobBannerID", &AdManager::admobBannerID);
    d.field("admobBannerID02", &AdManager::admobBannerID02);
    d.field("admobInterstitialID", &AdManager::admobInterstitialID);
    d.field("reelAdsID", &AdManager::reelAdsID);
    d.field("supersonicAppKey", &AdManager::supersonicAppKey);
    d.field("initAdmobBanner", &AdManager::initAdmobBanner);
    d.field("initAdmobInterstitial", &AdManager::initAdmobInterstitial);
    d.field("initSuperSonic", &AdManager::initSuperSonic);
    // Shared, not per object: the static Instance reads this one value for the whole class.
    d.shared("_instance", &AdManager::_instance);

    d.op("ShowAdsForTimeCheck", &AdManager::ShowAdsForTimeCheck);
    d.op("initialize", &AdManager::initialize);
    d.op("ShowSequence", &AdManager::ShowSequence);
    d.op("showAdNetwork", &AdManager::showAdNetwork);
    d.op("ShowDefaultFailover", &AdManager::ShowDefaultFailover);
    d.op("initAdNetwork", &AdManager::initAdNetwork);
    d.op("initializeAdmobInterstitial", &AdManager::initializeAdmobInterstitial);
    d.op("ShowAdmobInterstitial", &AdManager::ShowAdmobInterstitial);
    d.op("RequestRewardBasedVideo", &AdManager::RequestRewardBasedVideo);
    d.op("ShowAdmobRewardedVideo", &AdManager::ShowAdmobRewardedVideo);
    d.op("ShowBanner", &AdManager::ShowBanner);
    d.op("HideBanner", &AdManager::HideBanner);
    d.op("initializeAdmobBanner", &AdManager::initializeAdmobBanner);
    d.op("ShowBanner02", &AdManager::ShowBanner02);
    d.op("HideBanner02", &AdManager::HideBanner02);
    d.op("initializeAdmobBanner02", &AdManager::initializeAdmobBanner02);
    d.op("ShowAdmobBannerRectangle", &AdManager::ShowAdmobBannerRectangle);
    d.op("HideAdmobBannerRectangle", &AdManager::HideAdmobBannerRectangle);
    d.op("initializeAdmobBannerRectangle", &AdManager::initializeAdmobBannerRectangle);
    d.op("FBinitlization", &AdManager::FBinitlization);
    // This name and LoadFbRewardedVideo are also the strings passed to invoke, so keep them the
    // same in both places.
    d.op("LoadFbInterstitial", &AdManager::LoadFbInterstitial);
    d.op("ShowFbInterstitial", &AdManager::ShowFbInterstitial);
    d.op("LoadFbRewardedVideo", &AdManager::LoadFbRewardedVideo);
    d.op("ShowFbRewardedVideo", &AdManager::ShowFbRewardedVideo);
    d.op("ShowFBBanner", &AdManager::ShowFBBanner);
    d.op("ChangePosition", &AdManager::ChangePosition);
    d.op("SetAdViewPosition", &AdManager::SetAdViewPosition);
    d.op("HideFBBanner", &AdManager::HideFBBanner);
    d.op("initializeReelAds", &AdManager::initializeReelAds);
    d.op("ShowReelAds", &AdManager::ShowReelAds);
    d.op("ShowReelRewardedVideo", &AdManager::ShowReelRewardedVideo);
    d.op("AdCallbackhandler", &AdManager::AdCallbackhandler);
    d.op("IsRewardedReady", &AdManager::IsRewardedReady);
    d.op("RewardedAdReward", &AdManager::RewardedAdReward);
}
HB_COMPONENT(AdManager);

}  // namespace hb
