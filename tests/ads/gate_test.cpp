// The ad manager's life: the release-date gate, the one manager that survives every load, and
// the accessor that finds it.
#include "AdsWorld.h"

namespace adtest {
namespace {

using hb::LocalClock::DateTime;

// The date fields go into the manager; `now` is what the fixed local clock reads when the gate is
// asked.
struct GateCase {
    const char* name;
    int day, month, year;
    DateTime now;
    bool started;  // the manager has had its first frame
    bool open;
};

class Gate : public AdsWorld, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, OpensAtLocalMidnightOfTheReleaseDay) {
    const GateCase& c = GetParam();
    hb::LocalClock::setFixed(c.now);
    ASSERT_TRUE(world.loadSceneNow(0));
    hb::AdManager* m = hb::AdManager::_instance.tryGet();
    ASSERT_NE(m, nullptr);
    // The fields are set after the load but before the first frame, because the date takes effect
    // only once the manager has started.
    m->Day = c.day;
    m->Month = c.month;
    m->Year = c.year;
    if (c.started) frames(1);
    EXPECT_EQ(m->ShowAdsForTimeCheck(), c.open);
}

// The release moment itself counts as open: 23:59:59 is shut and 00:00:00 is open. Before the
// first frame the gate is open whatever the date says. 30 February does not exist and leaves the
// gate open even in 2019, while 29 February 2024 is a real day and still holds it shut a minute
// before.
INSTANTIATE_TEST_SUITE_P(
    ReleaseDate, Gate,
    ::testing::Values(GateCase{"MinuteBeforeMidnight", 10, 5, 2020, {2020, 5, 9, 23, 59, 0}, true, false},
                      GateCase{"LastSecondBefore", 10, 5, 2020, {2020, 5, 9, 23, 59, 59}, true, false},
                      GateCase{"Midnight", 10, 5, 2020, {2020, 5, 10, 0, 0, 0}, true, true},
                      GateCase{"YearsLater", 10, 5, 2020, {2031, 1, 1, 12, 0, 0}, true, true},
                      GateCase{"OpenBeforeTheManagerStarts", 10, 5, 2020, {2020, 5, 9, 23, 59, 0}, false, true},
                      GateCase{"NoSuchDateLeavesItOpen", 30, 2, 2020, {2019, 1, 1, 0, 0, 0}, true, true},
                      GateCase{"LeapDay", 29, 2, 2024, {2024, 2, 28, 23, 59, 0}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, GateOpensWhileTheGameRuns) {
    hb::LocalClock::setFixed({2020, 5, 9, 23, 59, 0});
    hb::AdManager& m = startManager();
    EXPECT_FALSE(m.ShowAdsForTimeCheck());
    // No frame runs between the two questions, so the gate must read the clock on each call and
    // not keep an earlier answer.
    hb::LocalClock::setFixed({2020, 5, 10, 0, 0, 0});
    EXPECT_TRUE(m.ShowAdsForTimeCheck());
}

TEST_F(AdsWorld, FacebookBannerShowsAtStartUpBeforeTheReleaseDate) {
    hb::LocalClock::setFixed({2019, 1, 1, 0, 0, 0});
    hb::AdManager& m = startManager();
    // Loads answer after 0.1 s, so half a second is enough for the banner to arrive.
    seconds(0.5f);
    EXPECT_FALSE(m.ShowAdsForTimeCheck());
    EXPECT_TRUE(logged("Banner loaded"));
    EXPECT_TRUE(logged("buttom"));
    bool facebookBanner = false;
    // One matching overlay is enough; others may be on screen beside it.
    for (const auto& v : sim().overlays())
        facebookBanner = facebookBanner || (v.network == "Facebook" && v.kind == hb::ads::OverlayKind::Banner &&
                                            v.anchor == hb::ads::Anchor::Bottom && v.height == 50);
    EXPECT_TRUE(facebookBanner);
}

TEST_F(AdsWorld, StartUpWritesItsLinesInOrder) {
    startManager();
    // `linesAmong` keeps repeats as well as order, so this pins down that start-up writes the
    // initialise line twice and "buttom" twice. One call more or fewer fails the test.
    EXPECT_EQ(linesAmong({"currentAdViewPosition  ::  BOTTOM", "initialize called...", "buttom"}),
              (std::vector<std::string>{"initialize called...", "currentAdViewPosition  ::  BOTTOM",
                                        "initialize called...", "buttom", "buttom"}));
}

TEST_F(AdsWorld, OneManagerSurvivesEveryLoadAndTheLaterCopyRemovesItself) {
    hb::AdManager& first = startManager();
    EXPECT_EQ(first.admobInterstitialID, "test-interstitial");
    ASSERT_TRUE(world.loadSceneNow(1));
    // Scene 1 has a manager of its own; the frames give that copy time to remove itself before the
    // managers are counted.
    frames(2);
    // Comparing addresses shows that the first manager survived, not merely that one manager is
    // left.
    EXPECT_EQ(hb::AdManager::_instance.tryGet(), &first);
    EXPECT_EQ(hb::AdManager::Instance(), &first);
    EXPECT_EQ(hb::findObjectsOfType<hb::AdManager>().size(), 1u);
    EXPECT_FALSE(first.gameObject().destroyed());
    EXPECT_TRUE(first.gameObject().persistent);
    // Going back to scene 0 brings in its manager a second time, and the first must win again.
    ASSERT_TRUE(world.loadSceneNow(0));
    frames(2);
    EXPECT_EQ(hb::findObjectsOfType<hb::AdManager>().size(), 1u);
    EXPECT_EQ(hb::AdManager::Instance(), &first);
}

TEST_F(AdsWorld, InstanceFindsAManagerNobodyRecordedYet) {
    ASSERT_TRUE(world.loadSceneNow(1));
    hb::AdManager* there = hb::findObjectOfType<hb::AdManager>();
    ASSERT_NE(there, nullptr);
    // Clears what the manager recorded when it woke, so `Instance` has to search the scene for it.
    hb::AdManager::_instance.reset();
    hb::Log::clearCaptured();
    EXPECT_EQ(hb::AdManager::Instance(), there);
    EXPECT_FALSE(logged("initialize called..."));  // found, not re-initialised
    EXPECT_TRUE(there->gameObject().persistent);
    // This call finds the manager already recorded, and on that path the initialise line is
    // written, unlike on the search above.
    EXPECT_EQ(hb::AdManager::Instance(), there);
    EXPECT_TRUE(logged("initialize called..."));
}

TEST_F(AdsWorld, InstanceIsEmptyWithoutAManager) {
    // Gives the search an object to pass over, so the result is not just that of an empty world.
    hb::createObject("Nothing");
    EXPECT_EQ(hb::AdManager::Instance(), nullptr);
}

TEST_F(AdsWorld, IdentifiersAreCopiedOnce) {
    hb::AdManager& m = startManager();
    m.aSAdmobBannerID = "changed later";
    // A second run must keep the identifiers taken at start-up, even though the source field has
    // changed since.
    m.initialize();
    EXPECT_EQ(m.admobBannerID, "test-banner-1");
    EXPECT_EQ(m.reelAdsID, "1234567");
}

}  // namespace
}  // namespace adtest
