// The made-up networks as the game relies on them: events come during the frame on the game's
// thread and never inside a call, a shown ad is an overlay that closes itself after two
// seconds of unscaled time headless, and the settings file is read strictly.
#include "AdsWorld.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/ads/AdSettings.h"
#include "platform/Time.h"
#include "platform/ads/FacebookAds.h"
#include "platform/ads/GoogleAds.h"
#include "platform/ads/VideoAds.h"

namespace adtest {
namespace {

// Tells which part of the frame is running.
std::string framePart;
// Records the callback that ran last, so an ad handler reading framePart learns where in the frame
// it was called. "after frame hooks" means this component's update has run and its lateUpdate has
// not.
class FramePart : public hb::Component {
public:
    void update() override { framePart = "after frame hooks"; }
    void lateUpdate() override { framePart = "late"; }
    static void describe(hb::Describer<FramePart>&) {}
};
HB_COMPONENT(FramePart);

TEST_F(AdsWorld, EventsArriveDuringTheFrameOnTheGameThreadNeverInsideACall) {
    // With no delay the answer is due at once, which makes this the hardest case for the rule that
    // nothing arrives inside LoadAd.
    sim().settings().of(Network::Google, AdKind::Interstitial).loadSeconds = 0;
    hb::createObject("part").addComponent<FramePart>();
    frames(1);
    std::vector<std::string> seen;
    std::thread::id thread;
    hb::gads::InterstitialAd ad("unit");
    ad.OnAdLoaded += [&](void* sender, const hb::gads::EventArgs&) {
        EXPECT_EQ(sender, &ad);
        seen.push_back(framePart);
        thread = std::this_thread::get_id();
    };
    // Overwrites what the earlier frame left behind. An event delivered inside LoadAd or before
    // update would record "outside", one after lateUpdate would record "late".
    framePart = "outside";
    ad.LoadAd(hb::gads::AdRequest::Builder().Build());
    // LoadAd has returned, yet neither the event nor the loaded state is there. Both have to wait
    // for the next frame.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad.IsLoaded());
    frames(1);
    // Comparing the whole vector also proves that the event came exactly once.
    EXPECT_EQ(seen, (std::vector<std::string>{"after frame hooks"}));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(AdsWorld, AHandlerMayDestroyItsOwnAd) {
    sim().settings().of(Network::Facebook, AdKind::Interstitial).loadSeconds = 0;
    auto ad = std::make_unique<hb::fbads::InterstitialAd>("p");
    int after = 0;
    // The reset destroys the ad while its own handler is still running, and the increment after it
    // still goes through the closure's captures. Delivery therefore must not depend on the ad, or
    // on a handler stored in it, once the handler has begun.
    ad->InterstitialAdDidLoad = [&] {
        ad.reset();
        ++after;
    };
    ad->LoadAd();
    // The second frame gives a repeated event the chance to show up; after must still be 1.
    frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(AdsWorld, AReleasedAdSendsNothingMore) {
    hb::gads::InterstitialAd ad("unit");
    int loaded = 0;
    ad.OnAdLoaded += [&](void*, const hb::gads::EventArgs&) { ++loaded; };
    ad.LoadAd(hb::gads::AdRequest::Builder().Build());
    // The load is still pending here, because no frame has run since LoadAd. Destroy has to cancel
    // an answer that is already on its way.
    ad.Destroy();
    // Well past the moment of the answer: the connection test at the end of this file sees the
    // same kind of ad loaded after 0.2 seconds.
    seconds(0.5f);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(AdsWorld, AnAdTiedToAnObjectGoesWithIt) {
    auto& owner = hb::createObject("owner");
    hb::fbads::RewardedVideoAd ad("p");
    int loaded = 0;
    ad.RewardedVideoAdDidLoad = [&] { ++loaded; };
    // Ties the ad's life to the owner. The local ad outlives the check below, so the silence comes
    // from destroying the owner and not from the ad's destructor.
    ad.Register(owner);
    ad.LoadAd();
    hb::destroy(owner);
    seconds(0.5f);
    EXPECT_EQ(loaded, 0);
}

TEST_F(AdsWorld, HeadlessAShownAdClosesItselfAfterTwoSecondsOfUnscaledTime) {
    hb::AdManager& m = startManager();
    m.initializeAdmobInterstitial();
    // Gives the load time to be answered; ShowAdmobInterstitial returns true only with an ad in
    // hand, and the next assertion relies on that.
    seconds(0.3f);
    hb::Time::setTimeScale(0);  // paused, as a display point leaves the game
    ASSERT_TRUE(m.ShowAdmobInterstitial());
    // Looks for the anchor instead of testing for an empty list, since the banner of start-up may
    // be among the overlays too.
    auto fullScreen = [&] {
        for (const auto& v : sim().overlays())
            if (v.anchor == hb::ads::Anchor::FullScreen) return true;
        return false;
    };
    EXPECT_TRUE(fullScreen());
    // The two waits bracket the closing time: at 1.9 seconds the ad must still be up, at 1.9 +
    // 0.15 = 2.05 seconds it must be gone. With time scale 0 a countdown on game time would never
    // end.
    seconds(1.9f);
    EXPECT_TRUE(fullScreen());
    EXPECT_FALSE(logged("HandleInterstitialClosed event received"));
    seconds(0.15f);
    EXPECT_FALSE(fullScreen());
    EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
}

TEST_F(AdsWorld, WithAPlayerAtTheScreenAnAdWaitsForItsCloseButton) {
    hb::AdManager& m = startManager();
    // Switches off the closing by itself, so the five seconds waited below, far more than the
    // headless two, leave the ad on screen.
    hb::ads::setInteractive(true);
    m.initializeAdmobInterstitial();
    seconds(0.3f);
    ASSERT_TRUE(m.ShowAdmobInterstitial());
    seconds(5);
    auto shown = hb::ads::shownAds();
    ASSERT_FALSE(shown.empty());
    // The last entry is the topmost ad, the one a player's press would reach.
    const auto& top = shown.back();
    EXPECT_EQ(top.kind, hb::ads::OverlayKind::Interstitial);
    EXPECT_TRUE(top.closeable);
    // A full-screen ad takes the whole window whatever its size, here 1280 by 720.
    const auto rect = hb::ads::placeOnScreen(top, 1280, 720);
    EXPECT_EQ(rect.w, 1280);
    EXPECT_EQ(rect.h, 720);
    // The press on the ad comes before the press on its close button, and one frame delivers both
    // events. The comparison below also fixes their order: leaving the application is reported
    // ahead of the close.
    hb::ads::pressAd(top.id);
    hb::ads::pressClose(top.id);
    frames(1);
    EXPECT_EQ(linesAmong({"HandleInterstitialLeftApplication event received", "HandleInterstitialClosed event received"}),
              (std::vector<std::string>{"HandleInterstitialLeftApplication event received",
                                        "HandleInterstitialClosed event received"}));
}

// One banner and the rectangle expected for it on a 1000 by 600 screen. width and height are the
// banner's own size, where a width of -1 stands for the full screen width; x, y, w and h are the
// result.
struct PlaceCase {
    const char* name;
    hb::ads::Anchor anchor;
    int width, height;
    float x, y, w, h;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, BannersSitAtTheirPositions) {
    const PlaceCase& c = GetParam();
    hb::ads::OverlayView v;
    v.anchor = c.anchor;
    v.width = c.width;
    v.height = c.height;
    // The offset 0, 100 is set in every case although only the Custom anchor may use it. An
    // anchored banner that added it would land 100 too low and fail.
    v.x = 0;
    v.y = 100;
    const auto r = hb::ads::placeOnScreen(v, 1000, 600);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.w, c.w);
    EXPECT_EQ(r.h, c.h);
}

// Centred axes take half of the free space and far edges take all of it. Top: x = (1000 - 320) / 2
// = 340. Bottom: y = 600 - 50 = 550. TopRight: x = 1000 - 320 = 680. Centre: x = (1000 - 300) / 2
// = 350 and y = (600 - 250) / 2 = 175. FullWidth turns -1 into 1000 and so starts at x = 0.
INSTANTIATE_TEST_SUITE_P(Screen, Placement,
                         ::testing::Values(PlaceCase{"Top", hb::ads::Anchor::Top, 320, 50, 340, 0, 320, 50},
                                           PlaceCase{"Bottom", hb::ads::Anchor::Bottom, 320, 50, 340, 550, 320, 50},
                                           PlaceCase{"BottomLeft", hb::ads::Anchor::BottomLeft, 300, 250, 0, 350, 300, 250},
                                           PlaceCase{"TopRight", hb::ads::Anchor::TopRight, 320, 50, 680, 0, 320, 50},
                                           PlaceCase{"Centre", hb::ads::Anchor::Center, 300, 250, 350, 175, 300, 250},
                                           PlaceCase{"FullWidth", hb::ads::Anchor::Bottom, -1, 50, 0, 550, 1000, 50},
                                           PlaceCase{"Custom", hb::ads::Anchor::Custom, 320, 50, 0, 100, 320, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, FacebookInterstitialLoadsTwoSecondsAfterStartAndFiveAfterEachShow) {
    hb::AdManager& m = startManager();
    seconds(1.9f);
    EXPECT_FALSE(m.isLoaded);
    // 2.3 seconds after start: the load asked for at 2 seconds has had 0.3 seconds to be answered.
    seconds(0.4f);
    ASSERT_TRUE(m.isLoaded);
    EXPECT_TRUE(logged("Interstitial ad loaded."));
    ASSERT_TRUE(m.ShowFbInterstitial());
    // Showing uses the ad up at once, before any frame runs.
    EXPECT_FALSE(m.isLoaded);
    // Long enough for the ad to close by itself after two seconds. It also uses up 2.1 of the 5
    // seconds before the reload.
    seconds(2.1f);
    EXPECT_TRUE(logged("Interstitial ad logged impression."));
    EXPECT_TRUE(logged("Interstitial ad did close."));
    EXPECT_TRUE(m.didClose);
    // Taken after the close, so the checks below show that closing is not what starts the reload.
    const int loads = counts(Network::Facebook, AdKind::Interstitial).loads;
    hb::Time::setTimeScale(0);  // the reload waits on game time
    seconds(5);
    EXPECT_EQ(counts(Network::Facebook, AdKind::Interstitial).loads, loads);
    hb::Time::setTimeScale(1);
    // The paused five seconds do not count. Game time since the show is now 2.1 + 3.2 = 5.3
    // seconds, so the reload went out at 5 and has had 0.3 seconds to be answered.
    seconds(3.2f);
    EXPECT_EQ(counts(Network::Facebook, AdKind::Interstitial).loads, loads + 1);
    EXPECT_TRUE(m.isLoaded);
}

TEST_F(AdsWorld, FacebookInterstitialMissingStartsALoadAtOnce) {
    // Only the first load fails; the manager is then left without an ad when the show is asked
    // for.
    sim().settings().of(Network::Facebook, AdKind::Interstitial).failNext = 1;
    hb::AdManager& m = startManager();
    seconds(2.3f);
    EXPECT_TRUE(logged("Interstitial ad failed to load with error: No fill"));
    // The count is read just before the call and compared right after it with no frame between, so
    // the new load has to be requested inside ShowFbInterstitial itself.
    const int loads = counts(Network::Facebook, AdKind::Interstitial).loads;
    EXPECT_FALSE(m.ShowFbInterstitial());
    EXPECT_EQ(counts(Network::Facebook, AdKind::Interstitial).loads, loads + 1);
}

TEST_F(AdsWorld, FacebookActivityDestroyedBeforeAClose) {
    hb::AdManager& m = startManager();
    seconds(2.3f);
    ASSERT_TRUE(m.ShowFbInterstitial());
    ASSERT_TRUE(m.ShowFbRewardedVideo());
    // Both ads are still open, as no time has passed since they were shown. Each must report the
    // missing close, the interstitial first.
    sim().destroyActivities();
    frames(1);
    EXPECT_EQ(linesAmong({"Interstitial activity destroyed without being closed first.", "Game should resume.",
                          "Rewarded video activity destroyed without being closed first.",
                          "Game should resume. User should not get a reward."}),
              (std::vector<std::string>{"Interstitial activity destroyed without being closed first.",
                                        "Game should resume.",
                                        "Rewarded video activity destroyed without being closed first.",
                                        "Game should resume. User should not get a reward."}));
}

TEST_F(AdsWorld, FacebookActivityDestroyedAfterACloseIsQuiet) {
    hb::AdManager& m = startManager();
    seconds(2.3f);
    ASSERT_TRUE(m.ShowFbInterstitial());
    // Lets the interstitial close by itself, which sets didClose. That flag separates this case
    // from the one above.
    seconds(2.1f);
    ASSERT_TRUE(m.didClose);
    // Drops the lines logged so far, so the last check sees only what destroying the activities
    // brings.
    hb::Log::clearCaptured();
    sim().destroyActivities();
    frames(1);
    EXPECT_FALSE(logged("Interstitial activity destroyed without being closed first."));
}

// A banner position, the log line the manager writes for it and the anchor its overlay must get.
// The line is looked for as spelled here, so it has to follow the manager's text letter for
// letter.
struct PositionCase {
    const char* name;
    hb::fbads::AdPosition position;
    const char* line;
    hb::ads::Anchor anchor;
};

class FacebookBanner : public AdsWorld, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(FacebookBanner, GoesWhereTheSceneSays) {
    const PositionCase& c = GetParam();
    ASSERT_TRUE(world.loadSceneNow(0));
    hb::AdManager& m = *hb::AdManager::_instance.tryGet();
    // Set between loading the scene and its first frame, so that the banner requested during
    // start-up already takes this position. For that reason the test loads the scene itself and
    // does not call startManager.
    m.currentAdViewPosition = c.position;
    frames(1);
    seconds(0.3f);
    EXPECT_TRUE(logged(c.line));
    int found = 0;
    for (const auto& v : sim().overlays())
        if (v.network == "Facebook" && v.kind == hb::ads::OverlayKind::Banner) {
            ++found;
            EXPECT_EQ(v.anchor, c.anchor);
            // The height offset matters only for Custom; the other anchors fix the place on their
            // own.
            if (c.anchor == hb::ads::Anchor::Custom) EXPECT_EQ(v.y, 100);
        }
    // Keeps the loop from passing without a check when no banner is up, and rules out a second
    // one.
    EXPECT_EQ(found, 1);
    m.HideFBBanner();
    // The log line is there as soon as HideFBBanner returns, while the overlay is looked for only
    // after a further frame.
    EXPECT_TRUE(logged("AdViewTest was destroyed!"));
    frames(1);
    for (const auto& v : sim().overlays()) EXPECT_NE(v.network, "Facebook");
}

INSTANTIATE_TEST_SUITE_P(Positions, FacebookBanner,
                         ::testing::Values(PositionCase{"Custom", hb::fbads::AdPosition::CUSTOM, "custom", hb::ads::Anchor::Custom},
                                           PositionCase{"Top", hb::fbads::AdPosition::TOP, "top", hb::ads::Anchor::Top},
                                           PositionCase{"Bottom", hb::fbads::AdPosition::BOTTOM, "buttom", hb::ads::Anchor::Bottom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, VideoNetworkStartsOnlyWithItsFirstInterstitialAndAnswersWithoutAnAd) {
    hb::AdManager& m = startManager();
    EXPECT_FALSE(hb::videoads::Advertisement::isInitialized());
    // Asking for a rewarded video is refused while the network is down and must leave it down, so
    // the caller has to start it by another route.
    EXPECT_FALSE(m.ShowReelRewardedVideo(""));  // never starts the network itself
    EXPECT_FALSE(hb::videoads::Advertisement::isInitialized());
    // This first call only starts the network. It answers false because the ads it needs are still
    // loading, and the same call succeeds 0.3 seconds later.
    EXPECT_FALSE(m.ShowReelAds());               // starts it, nothing ready yet
    EXPECT_TRUE(hb::videoads::Advertisement::isInitialized());
    EXPECT_EQ(sim().videoGameId(), "1234567");
    seconds(0.3f);
    EXPECT_TRUE(m.ShowReelAds());
    // -1 is no result the network gives, so it marks a callback that has not run. It still stands
    // right after Show, because even a refusal is answered during the next frame.
    int results = -1;
    hb::videoads::ShowOptions options;
    options.resultCallback = [&](hb::videoads::ShowResult r) { results = static_cast<int>(r); };
    hb::videoads::Advertisement::Show("noSuchPlacement", options);
    EXPECT_EQ(results, -1);
    frames(1);
    EXPECT_EQ(results, 0);  // failed
}

TEST_F(AdsWorld, ConsentReachesTheVideoNetwork) {
    // No ad manager is started in this test: the value is set on the network directly and read
    // back from it as text.
    hb::videoads::MetaData gdpr("gdpr");
    gdpr.Set("consent", "false");
    hb::videoads::Advertisement::SetMetaData(gdpr);
    EXPECT_EQ(hb::videoads::Advertisement::consentMetaData(), "false");
}

// ---- the settings file ----

struct SettingsCase {
    const char* name;
    const char* text;
    const char* errorPart;  // empty: accepted
};

class Settings : public ::testing::TestWithParam<SettingsCase> {};

// A refused file must name the entry at fault by its dotted path, as in google.banner.loadSeconds.
// Only a part of the message is compared, so its wording may change as long as that part stays.
TEST_P(Settings, ReadStrictlyNamingTheBadEntry) {
    const SettingsCase& c = GetParam();
    hb::engine::ads::AdSettings s;
    std::string error;
    const bool ok = hb::engine::ads::AdSettings::parse(c.text, s, error);
    if (std::string(c.errorPart).empty()) {
        EXPECT_TRUE(ok) << error;
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // a refused file leaves every default
        EXPECT_TRUE(s.of(Network::Google, AdKind::Interstitial).fills);
    }
}

// Unknown names are refused at each level (network, kind, setting), so a slip such as "fill" for
// "fills" is reported and not passed over. Values are checked too: a delay may not be negative,
// and failFirst is a count, so 2.5 is refused. "banner" is a known kind but not one of the video
// network's, neither as an entry of its own nor as the kind of a placement.
INSTANTIATE_TEST_SUITE_P(
    File, Settings,
    ::testing::Values(SettingsCase{"Empty", "{}", ""},
                      SettingsCase{"Full", R"({"google": {"interstitial": {"fills": false, "loadSeconds": 3, "failFirst": 25,
                                    "error": "Network error"}}, "video": {"supported": false}, "autoCloseSeconds": 2})", ""},
                      SettingsCase{"NotJson", "{google", "not a JSON object"},
                      SettingsCase{"UnknownNetwork", R"({"gogle": {}})", "gogle"},
                      SettingsCase{"UnknownKind", R"({"google": {"popup": {}}})", "google.popup"},
                      SettingsCase{"UnknownSetting", R"({"facebook": {"banner": {"fill": true}}})", "facebook.banner.fill"},
                      SettingsCase{"NegativeDelay", R"({"google": {"banner": {"loadSeconds": -1}}})", "google.banner.loadSeconds"},
                      SettingsCase{"FractionalFailures", R"({"google": {"banner": {"failFirst": 2.5}}})", "failFirst"},
                      SettingsCase{"BadResult", R"({"video": {"rewarded": {"result": "won"}}})", "video.rewarded.result"},
                      SettingsCase{"VideoBanner", R"({"video": {"banner": {}}})", "no banners"},
                      SettingsCase{"BadPlacement", R"({"video": {"placements": {"video": "banner"}}})", "placements.video"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the shipped settings through the same strict parser. It needs no world, hence the plain
// TEST. An edit to assets/ads.json that the parser refuses fails here with the entry named.
TEST(AdSettingsFile, TheGamesOwnFileIsSound) {
    hb::engine::ads::AdSettings s;
    std::string error;
    std::ifstream in(std::string(HAULBAY_SOURCE_DIR) + "/assets/ads.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(hb::engine::ads::AdSettings::parse(text.str(), s, error)) << error;
}

TEST_F(AdsWorld, ScriptedFailuresCountDownAcrossLoads) {
    // Has to be a reference: changes to a copy would not reach the simulated network.
    auto& b = sim().settings().of(Network::Google, AdKind::Interstitial);
    b.failNext = 2;
    b.loadSeconds = 0;
    hb::gads::InterstitialAd ad("unit");
    std::vector<std::string> outcomes;
    ad.OnAdLoaded += [&](void*, const hb::gads::EventArgs&) { outcomes.push_back("loaded"); };
    ad.OnAdFailedToLoad += [&](void*, const hb::gads::AdFailedToLoadEventArgs& e) { outcomes.push_back(e.Message); };
    // Each round asks once and runs one frame, which is enough with no delay. failNext goes 2, 1,
    // 0, so the first two loads fail and the third fills.
    for (int i = 0; i < 3; ++i) {
        ad.LoadAd(hb::gads::AdRequest::Builder().Build());
        frames(1);
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"No fill", "No fill", "loaded"}));
}

// Without a connection no network has an ad to give; banners and the video network fill again
// by themselves once it is back, and the others on their next request.
TEST_F(AdsWorld, OfflineNothingLoadsAndTheNetworksFillAgainWhenTheConnectionReturns) {
    // Goes offline before the manager starts, so that the loads of start-up fail too.
    world.setOnline(false);
    hb::AdManager& m = startManager();
    seconds(2.5f);  // past the Facebook loads two seconds after start
    EXPECT_TRUE(logged("Banner failed to load with error: Network Error"));
    EXPECT_TRUE(logged("Interstitial ad failed to load with error: Network Error"));
    EXPECT_TRUE(logged("RewardedVideo ad failed to load with error: Network Error"));
    EXPECT_FALSE(logged("Banner loaded"));
    EXPECT_FALSE(m.ShowAdmobRewardedVideo());
    EXPECT_FALSE(m.ShowFbInterstitial());
    EXPECT_FALSE(m.ShowReelAds());
    // Asks for the Google banner while still offline. The request stays open and is what fills
    // after the connection returns.
    m.ShowBanner();
    seconds(0.5f);
    // Second round: the refused shows above may have started new loads, and half a second later
    // those must have come to nothing as well.
    EXPECT_FALSE(m.ShowAdmobRewardedVideo());
    EXPECT_FALSE(m.ShowFbInterstitial());
    EXPECT_FALSE(m.ShowReelAds());
    EXPECT_FALSE(m.IsRewardedReady());
    EXPECT_TRUE(sim().overlays().empty());
    seconds(0.5f);
    // Counts cannot be negative, so a sum of zero means that none of the three networks showed an
    // ad.
    EXPECT_EQ(counts(Network::Google, AdKind::Rewarded).shows + counts(Network::Facebook, AdKind::Interstitial).shows +
                  counts(Network::Video, AdKind::Interstitial).shows,
              0);

    world.setOnline(true);
    seconds(0.3f);
    int banners = 0;
    for (const auto& v : sim().overlays()) banners += v.kind == hb::ads::OverlayKind::Banner;
    // One bottom banner at a time: the Google banner asked for offline took the place of the
    // Facebook banner of start-up, and it fills by itself once the connection is back.
    EXPECT_EQ(banners, 1);
    EXPECT_TRUE(logged("HandleAdLoaded event received."));
    EXPECT_TRUE(m.ShowReelAds());
    // Google's rewarded video and Facebook's interstitial load again on the next request.
    EXPECT_FALSE(m.ShowAdmobRewardedVideo());
    // The false answer is expected, and the request made by the call is the point: 0.3 seconds
    // later the same show succeeds.
    EXPECT_FALSE(m.ShowFbInterstitial());
    seconds(0.3f);
    EXPECT_TRUE(m.IsRewardedReady());
    EXPECT_TRUE(m.ShowFbInterstitial());
    // Facebook's rewarded video, loaded once a run, is asked for again by its next show.
    EXPECT_FALSE(m.isLoadedRewarded);
    // The answer is left unchecked; what counts is the load this call starts, seen in
    // isLoadedRewarded after 0.3 seconds.
    m.ShowFbRewardedVideo();
    seconds(0.3f);
    EXPECT_TRUE(m.isLoadedRewarded);
}

// A load on its way when the connection drops fails; one answered before it stays loaded.
TEST_F(AdsWorld, TheConnectionCountsWhenTheLoadAnswers) {
    // Each ad records only the outcome expected of it, so a wrong one shows up as a missing entry
    // below.
    hb::gads::InterstitialAd early("early"), late("late");
    std::vector<std::string> outcomes;
    early.OnAdLoaded += [&](void*, const hb::gads::EventArgs&) { outcomes.push_back("early loaded"); };
    late.OnAdFailedToLoad += [&](void*, const hb::gads::AdFailedToLoadEventArgs& e) {
        outcomes.push_back("late " + e.Message);
    };
    early.LoadAd(hb::gads::AdRequest::Builder().Build());
    seconds(0.2f);
    // Requested while still online; the connection drops before the answer. The failure thus
    // proves that the state at the answer decides, not the state at the request.
    late.LoadAd(hb::gads::AdRequest::Builder().Build());
    world.setOnline(false);
    seconds(0.2f);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"early loaded", "late Network Error"}));
    EXPECT_TRUE(early.IsLoaded());
    EXPECT_FALSE(late.IsLoaded());
}

}  // namespace
}  // namespace adtest
