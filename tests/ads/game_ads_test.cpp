// The cross-promotion panel: its picture cycle on game time, random pictures, and the download
// button that asks for a connection first.
#include "AdsWorld.h"

#include <set>

#include "ads/AdsCalling.h"
#include "ads/GameAds.h"
#include "menus/ConnectionavailabiltyModified.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace adtest {
namespace {

// The pointers stay null until `open()` has run, so a test calls it before touching them.
class Promo : public AdsWorld {
protected:
    hb::GameAds* promo = nullptr;
    hb::Image* image = nullptr;
    hb::GameObject* noNetwork = nullptr;

    // A panel with `pictures` pictures and a connectivity screen.
    void open(int pictures, bool randomMode) {
        // The objects are built in loading mode and woken by hand further down, so that the panel
        // wakes with its pictures, addresses and mode already filled in.
        world.setLoading(true);
        auto& net = hb::createObject("Connectivity");
        auto& check = net.addComponent<hb::ConnectionavailabiltyModified>();
        noNetwork = &hb::createObject("NoNetworkPanel");
        check.NonetworkPanel = hb::Ref<hb::GameObject>(noNetwork);
        auto& panel = hb::createObject("Promo");
        image = &panel.addComponent<hb::Image>();
        // A name outside the picture list, which lets a test tell an untouched image from one the
        // panel has set.
        image->sprite = "from-the-scene";
        promo = &panel.addComponent<hb::GameAds>();
        for (int i = 0; i < pictures; ++i) {
            promo->AllAdsTextures.push_back("picture-" + std::to_string(i));
            promo->AllGamesURL.push_back("https://example.com/game-" + std::to_string(i));
        }
        promo->RandomMode = randomMode;
        world.setLoading(false);
        world.wake(net);
        world.wake(*noNetwork);
        // The screen starts switched off, so finding it on after a press shows that the press
        // turned it on.
        noNetwork->setActive(false);
        world.wake(panel);
        frames(1);
    }
};

// `TotalAds` is the last index, not the count: three pictures give 2. The scene's own sprite stays
// until the first change, which goes to index 1, so picture-0 is first seen when the cycle wraps
// at 15 seconds.
TEST_F(Promo, CyclesEveryFiveSecondsOfGameTime) {
    open(3, false);
    EXPECT_EQ(promo->TotalAds, 2);
    struct Step {
        float at;
        int index;
        const char* sprite;
    };
    const std::vector<Step> steps = {{4.9f, 0, "from-the-scene"}, {5.1f, 1, "picture-1"}, {10.1f, 2, "picture-2"},
                                     {15.1f, 0, "picture-0"},     {20.1f, 1, "picture-1"}};
    float now = 0;
    for (const Step& s : steps) {
        // The times in `steps` are counted from the end of `open()`, so only the difference is
        // waited: from 4.9 to 5.1 is 0.2 s, or 12 frames.
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(promo->GameIndex, s.index) << "at " << s.at << " s";
        EXPECT_EQ(image->sprite, s.sprite) << "at " << s.at << " s";
    }
}

TEST_F(Promo, StandsStillWhileTimeIsPaused) {
    open(3, false);
    hb::Time::setTimeScale(0);
    // Twelve seconds would bring two changes at normal speed; with the time scale at 0 the frames
    // run but the index must not move.
    seconds(12);
    EXPECT_EQ(promo->GameIndex, 0);
    hb::Time::setTimeScale(1);
    // The paused stretch counts for nothing, so it takes a full five seconds of running time to
    // reach index 1.
    seconds(5.1f);
    EXPECT_EQ(promo->GameIndex, 1);
}

// With a last index of 0 the cycle wraps onto itself. Eleven seconds cover two changes, which
// leave the index at 0 but do replace the scene's sprite.
TEST_F(Promo, OnePictureStaysPut) {
    open(1, false);
    EXPECT_EQ(promo->TotalAds, 0);
    seconds(11);
    EXPECT_EQ(promo->GameIndex, 0);
    EXPECT_EQ(image->sprite, "picture-0");
}

TEST_F(Promo, NoPicturesIsReportedNotACrash) {
    open(0, false);
    // Runs past the moment of the first change, where an empty list has no picture to give.
    seconds(5.1f);
    EXPECT_EQ(promo->GameIndex, 0);
    EXPECT_TRUE(logged("Promo: GameAds has no pictures to show"));
}

TEST_F(Promo, RandomModePicksOnceAtStartFromEveryPicture) {
    hb::Random::seed(7);
    open(2, true);
    const std::string first = image->sprite;
    EXPECT_TRUE(first == "picture-0" || first == "picture-1");
    // Long enough for two changes in the cycling mode; in random mode the picture from the start
    // must stay.
    seconds(11);
    EXPECT_EQ(image->sprite, first);
    std::set<int> seen;
    int ones = 0;
    // The index is 0 or 1, so summing it counts the draws of picture 1. About 200 of 400 are
    // expected with a standard deviation of 10, so the bounds lie six deviations out. The set
    // shows that the last picture can be drawn too.
    for (int i = 0; i < 400; ++i) {
        promo->ShowRandomAds();
        seen.insert(promo->GameIndex);
        ones += promo->GameIndex;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    EXPECT_GT(ones, 140);  // about half each
    EXPECT_LT(ones, 260);
}

struct DownloadCase {
    const char* name;
    bool online;
    float after;  // seconds before the press
    const char* opened;  // empty: nothing opened
};

class Download : public Promo, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(Download, OpensTheShownGamesPageOnlyWithAConnection) {
    const DownloadCase& c = GetParam();
    world.setOnline(c.online);
    open(3, false);
    seconds(c.after);
    // Drops the lines written so far, so the checks see only what the press logs.
    hb::Log::clearCaptured();
    promo->DownloadBtnClick();
    if (std::string(c.opened).empty()) {
        for (const auto& line : hb::Log::captured()) EXPECT_EQ(line.find("Opening URL"), std::string::npos) << line;
        // Without a connection the press also turns on the no-network screen and stops game time.
        EXPECT_TRUE(noNetwork->activeSelf());
        EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    } else {
        EXPECT_TRUE(logged(std::string("Opening URL ") + c.opened));
        EXPECT_FALSE(noNetwork->activeSelf());
    }
}

// The page follows the index, not the visible sprite: after 1 s the image still has the scene's
// sprite, yet game-0 opens. After 10.1 s two changes have passed, which gives game-2.
INSTANTIATE_TEST_SUITE_P(Button, Download,
                         ::testing::Values(DownloadCase{"BeforeTheFirstChange", true, 1, "https://example.com/game-0"},
                                           DownloadCase{"AfterTwoChanges", true, 10.1f, "https://example.com/game-2"},
                                           DownloadCase{"WithoutAConnection", false, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, TestButtonsReachTheManagerWithoutTheGate) {
    hb::LocalClock::setFixed({2019, 1, 1, 0, 0, 0});  // long before the release date
    // Keeps the gate shut, so anything the buttons show has gone round it.
    hb::AdManager& m = startManager();
    ASSERT_TRUE(world.loadSceneNow(1));  // the menu with the test buttons
    frames(1);
    auto* buttons = hb::findObjectOfType<hb::AdsCalling>();
    ASSERT_NE(buttons, nullptr);
    hb::Log::clearCaptured();
    buttons->IntertialADmob();
    buttons->Reactanle();
    buttons->Banner();
    buttons->Banner2();
    EXPECT_FALSE(m.ShowAdsForTimeCheck());
    EXPECT_TRUE(m.adSequences[0].isFirst == false);
    EXPECT_TRUE(m.isShowingRectangle);
    EXPECT_TRUE(m.isShowingBanner);
    EXPECT_TRUE(m.isShowingBanner02);
    buttons->ReelAd();
    EXPECT_EQ(m.currentSeqNum, 1);
    buttons->FbRewarded();
    EXPECT_EQ(m.currentSeqNum, 5);
    // The manager already loads a Facebook banner at start-up, so the check compares with the
    // count just before the press.
    const int loads = counts(Network::Facebook, AdKind::Banner).loads;
    buttons->FBbannerCalling();
    EXPECT_EQ(counts(Network::Facebook, AdKind::Banner).loads, loads + 1);
}

}  // namespace
}  // namespace adtest
