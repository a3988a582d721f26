// The Google wrapper: interstitial retries and their limit, the closing lines, banners that
// count as shown until hidden, and the request extra.
#include "AdsWorld.h"

namespace adtest {
namespace {

// With n scripted failures, `loads` is the smaller of n and 20, plus one, and `failures` is the
// smaller of n and 21. So 20 gives 21 loads with 20 failed, and 25 gives 21 loads, all failed.
struct RetryCase {
    const char* name;
    int scripted;   // loads the network fails in a row from the first
    int loads;      // loads made in all
    int failures;   // of them failed
    bool stopped;
    bool shows;     // a show afterwards puts an interstitial on screen
};

class Retries : public AdsWorld, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(Retries, FailedInterstitialsReloadTwentyTimesThenStop) {
    const RetryCase& c = GetParam();
    // Set before the manager starts, so that the very first load already meets the script.
    sim().settings().of(Network::Google, AdKind::Interstitial).failNext = c.scripted;
    hb::AdManager& m = startManager();
    EXPECT_FALSE(m.ShowAdmobInterstitial());  // the first show only requests one
    EXPECT_TRUE(logged("Interstitial is not ready yet."));
    // Even 21 loads of 0.1 s each take little more than two seconds, so every retry has finished
    // by now.
    seconds(5);
    EXPECT_EQ(counts(Network::Google, AdKind::Interstitial).loads, c.loads);
    EXPECT_EQ(m.adMob->interstitialFailedCounter, c.failures);
    EXPECT_EQ(m.adMob->interstitialStopped, c.stopped);
    // Each failure writes two lines, and both must match the count.
    EXPECT_EQ(timesLogged("HandleInterstitialFailedToLoad event received with message: No fill"), c.failures);
    EXPECT_EQ(timesLogged("AdFailedToLoadEventArgs: No fill"), c.failures);
    hb::Log::clearCaptured();
    EXPECT_EQ(m.ShowAdmobInterstitial(), c.shows);
    // A stopped wrapper refuses with the same line as one whose ad was already shown, so this line
    // alone does not tell the two apart.
    EXPECT_EQ(logged("Interstitial already showed"), c.stopped);
}

// The limit lies between 20 and 21: after twenty failures one more load is made and may still
// succeed, but if that one fails too, loading stops for good.
INSTANTIATE_TEST_SUITE_P(Interstitial, Retries,
                         ::testing::Values(RetryCase{"NoFailure", 0, 1, 0, false, true},
                                           RetryCase{"OneFailure", 1, 2, 1, false, true},
                                           RetryCase{"TwentyFailures", 20, 21, 20, false, true},
                                           RetryCase{"TwentyFirstFailureStops", 21, 21, 21, true, false},
                                           RetryCase{"MoreFailuresNeverLoadAgain", 25, 21, 21, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, StoppedInterstitialsStayStoppedWhenTheNetworkRecovers) {
    // More than the 21 loads that will be made, so the network is still failing when the wrapper
    // stops.
    sim().settings().of(Network::Google, AdKind::Interstitial).failNext = 30;
    hb::AdManager& m = startManager();
    m.ShowAdmobInterstitial();
    seconds(5);
    ASSERT_TRUE(m.adMob->interstitialStopped);
    sim().settings().of(Network::Google, AdKind::Interstitial).failNext = 0;
    // Asks the wrapper directly, which still loads. With an interstitial ready, the refusal below
    // can come only from the stopped flag and not from a missing ad.
    m.adMob->RequestInterstitial(m.adMob->interstitialID);
    seconds(1);
    ASSERT_TRUE(m.adMob->interstitial->IsLoaded());
    hb::Log::clearCaptured();
    EXPECT_FALSE(m.adMob->ShowInterstitial());
    EXPECT_TRUE(logged("Interstitial already showed"));
}

// Offline every load fails at once; those failures spend none of the twenty retries, and the
// first show after the connection is back loads an interstitial again.
TEST_F(AdsWorld, InterstitialLoadsLostOfflineSpendNoRetries) {
    world.setOnline(false);
    hb::AdManager& m = startManager();
    EXPECT_FALSE(m.ShowAdmobInterstitial());
    seconds(5);
    EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: Network Error"));
    // A failed load offline is not repeated by itself; the next one waits for another show.
    EXPECT_EQ(counts(Network::Google, AdKind::Interstitial).loads, 1) << "no busy retries offline";
    EXPECT_EQ(m.adMob->interstitialFailedCounter, 0);
    EXPECT_FALSE(m.ShowAdmobInterstitial());  // still offline: one more try
    seconds(1);
    EXPECT_FALSE(m.adMob->interstitialStopped);

    world.setOnline(true);
    // Still false, because this show only starts the load, which needs 0.1 s; the wait below
    // covers it.
    EXPECT_FALSE(m.ShowAdmobInterstitial());  // asks again
    seconds(0.3f);
    EXPECT_TRUE(m.ShowAdmobInterstitial());
    EXPECT_EQ(m.adMob->interstitialFailedCounter, 0);
}

TEST_F(AdsWorld, ClosedInterstitialWritesClosingThenClosedAndLoadsAgain) {
    hb::AdManager& m = startManager();
    m.initializeAdmobInterstitial();
    seconds(0.5f);
    ASSERT_TRUE(m.ShowAdmobInterstitial());
    EXPECT_TRUE(m.adMob->interstitialShowed);
    // The first ad is still on screen and marked as shown, so a second show is refused.
    EXPECT_FALSE(m.ShowAdmobInterstitial());  // once only
    // Full-screen ads close after 2 s; the rest leaves time for the closing lines.
    seconds(2.2f);
    EXPECT_EQ(linesAmong({"HandleInterstitialOpened event received", "HandleInterstitialClosing event received",
                          "HandleInterstitialClosed event received"}),
              (std::vector<std::string>{"HandleInterstitialOpened event received",
                                        "HandleInterstitialClosing event received",
                                        "HandleInterstitialClosed event received"}));
    // The first load plus the one that closing starts. Closing also clears the shown mark, so the
    // new ad can be shown once it has arrived.
    EXPECT_EQ(counts(Network::Google, AdKind::Interstitial).loads, 2);
    EXPECT_FALSE(m.adMob->interstitialShowed);
    seconds(0.5f);
    EXPECT_TRUE(m.ShowAdmobInterstitial());
}

TEST_F(AdsWorld, EveryBannerAndInterstitialRequestCarriesTheBackgroundExtra) {
    hb::AdManager& m = startManager();
    m.ShowBanner();
    m.initializeAdmobInterstitial();
    // The extras are recorded when a request is made, so no wait for the loads is needed. Rewarded
    // requests must not carry this one.
    const std::map<std::string, std::string> extra{{"color_bg", "9B30FF"}};
    EXPECT_EQ(sim().lastExtras(Network::Google, AdKind::Banner), extra);
    EXPECT_EQ(sim().lastExtras(Network::Google, AdKind::Interstitial), extra);
    EXPECT_TRUE(sim().lastExtras(Network::Google, AdKind::Rewarded).empty());
}

// Pointers to members let one test body drive each of the three banners through its own show, hide
// and flag.
struct BannerCase {
    const char* name;
    void (hb::AdManager::*show)();
    void (hb::AdManager::*hide)();
    bool hb::AdManager::*shown;
    hb::ads::Anchor anchor;
    int width, height;
};

class Banners : public AdsWorld, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banners, RequestedOnceUntilHiddenThenAfresh) {
    const BannerCase& c = GetParam();
    hb::AdManager& m = startManager();
    // The count covers all Google banners together, so the checks below are relative to it.
    const int before = counts(Network::Google, AdKind::Banner).loads;
    (m.*c.show)();
    (m.*c.show)();  // two pauses without a resume
    // The second show finds the flag set and makes no request.
    EXPECT_EQ(counts(Network::Google, AdKind::Banner).loads, before + 1);
    EXPECT_TRUE(m.*c.shown);
    seconds(0.3f);
    int onScreen = 0;
    for (const auto& v : sim().overlays())
        if (v.network == "Google" && v.anchor == c.anchor && v.width == c.width && v.height == c.height) {
            ++onScreen;
            // The red part of the colour sent as the request extra, 0x9B, is 155 of 255, about
            // 0.608.
            EXPECT_NEAR(v.background.r, 0x9B / 255.0f, 1e-4);
        }
    EXPECT_EQ(onScreen, 1);
    (m.*c.hide)();
    EXPECT_FALSE(m.*c.shown);
    // The overlay list is read after a frame, so that the hidden view has gone from it.
    frames(1);
    for (const auto& v : sim().overlays()) EXPECT_FALSE(v.network == "Google" && v.anchor == c.anchor);
    (m.*c.show)();
    // Hiding drops the old banner, so showing again costs a new load instead of bringing the old
    // view back.
    EXPECT_EQ(counts(Network::Google, AdKind::Banner).loads, before + 2);
    seconds(0.3f);
    onScreen = 0;
    for (const auto& v : sim().overlays())
        if (v.network == "Google" && v.anchor == c.anchor) ++onScreen;
    EXPECT_EQ(onScreen, 1);  // the replaced view left the screen
}

// Each banner has its own anchor, which is why the test can tell them apart by anchor alone after
// hiding.
INSTANTIATE_TEST_SUITE_P(
    Google, Banners,
    ::testing::Values(BannerCase{"Rectangle", &hb::AdManager::ShowAdmobBannerRectangle,
                                 &hb::AdManager::HideAdmobBannerRectangle, &hb::AdManager::isShowingRectangle,
                                 hb::ads::Anchor::BottomLeft, 300, 250},
                      BannerCase{"First", &hb::AdManager::ShowBanner, &hb::AdManager::HideBanner,
                                 &hb::AdManager::isShowingBanner, hb::ads::Anchor::Bottom, 320, 50},
                      BannerCase{"Second", &hb::AdManager::ShowBanner02, &hb::AdManager::HideBanner02,
                                 &hb::AdManager::isShowingBanner02, hb::ads::Anchor::Top, 320, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, HidingABannerNeverShownChangesNothing) {
    hb::AdManager& m = startManager();
    m.HideAdmobBannerRectangle();
    m.HideBanner();
    m.HideBanner02();
    // Zero in all, not just no increase: start-up requests no Google banner, and hiding must not
    // create one.
    EXPECT_EQ(counts(Network::Google, AdKind::Banner).loads, 0);
    EXPECT_FALSE(m.isShowingRectangle);
}

TEST_F(AdsWorld, FirstBannerReportsItsEvents) {
    // Only the first load fails; the one after the hide and second show succeeds, so both outcomes
    // are reported in one test.
    sim().settings().of(Network::Google, AdKind::Banner).failNext = 1;
    hb::AdManager& m = startManager();
    m.ShowBanner();
    seconds(0.3f);
    EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: No fill"));
    // A banner counts as shown even when its load failed. Without this hide the next show would
    // request nothing and the loaded line would never come.
    m.HideBanner();
    m.ShowBanner();
    seconds(0.3f);
    EXPECT_TRUE(logged("HandleAdLoaded event received."));
    for (const auto& v : sim().overlays())
        if (v.network == "Google") sim().click(v.id);
    // The click's events are looked for after a frame, with the opened line before the one for
    // leaving the application.
    frames(1);
    EXPECT_EQ(linesAmong({"HandleAdOpened event received", "HandleAdLeftApplication event received"}),
              (std::vector<std::string>{"HandleAdOpened event received", "HandleAdLeftApplication event received"}));
}

}  // namespace
}  // namespace adtest
