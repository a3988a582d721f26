// Moving between scenes: the two loading screens, the splash screen and the fixed jumps, on the
// game's own build list.
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "RecordingAds.h"
#include "level/LoadNextLevel.h"
#include "level/LoadingManager.h"
#include "level/SceenChange.h"
#include "level/SplashManager.h"
#include "level/laodingScene.h"
#include "level/loadNextScene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Image.h"

using namespace hb;

using namespace leveltest;

namespace {

// Builds loading screens, a splash and jump components in a running world and judges each by the
// name of the scene that is active afterwards. The fixture begins each test in gameplay, so a
// changed name shows that a jump happened. Hand-built loading screens are created inactive, have
// their fields filled and are then activated, so they begin with their bars and target scene in
// place. Waits are measured in game time, except where a test stops that clock and has to count
// unscaled time instead.
constexpr int kMenu = 2;

class SceneFlowTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        world.loadSceneNow(5);  // start from the gameplay scene, as a level would
    }
    std::string scene() { return hb::SceneManager::activeSceneName(); }
    // Runs frames until the scene changes; returns the seconds of game time that took.
    float secondsUntilSceneChanges(float limit) {
        // A copy of the name is kept, because scene() answers for whichever scene is active at the
        // moment of the call. If nothing changes, the result is about the limit, so callers also
        // check the scene. Game time must be running: at time scale 0 the limit would not be
        // reached.
        const std::string before = scene();
        const float start = hb::Time::time();
        while (scene() == before && hb::Time::time() - start < limit) frames(1);
        return hb::Time::time() - start;
    }
};

TEST_F(SceneFlowTest, TheBarScreenWorksFromAPausedPanelAndOpensFiveSecondsAfterTheDataIsReady) {
    RecordingAds ads;
    hb::GameObject& screen = object("Loading", false);
    auto& loading = screen.addComponent<LoadingManager>();
    loading.LoadingSceneIndex = kMenu;
    loading.wait = 2;
    auto& filling = object("Bar", true, &screen).addComponent<hb::Image>();
    // Only this bar is emptied; the second keeps its default fill, so the list covers a bar that
    // the test has not reset.
    filling.fillAmount = 0;
    auto& full = object("FullBar", true, &screen).addComponent<hb::Image>();
    loading.LoadingBars = {&filling, &full};

    frames(1);  // the level's own start asks for its banners first
    // Clearing the record here lets the exact comparison below see just the calls made once the
    // loading screen opens, in their order.
    ads.calls.clear();
    hb::Time::setTimeScale(0);  // a result panel
    screen.setActive(true);
    frames(1);
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"showRectangle", "banner"}));

    while (loading.AsyOp->progress < 0.9f) frames(1);
    // The hold is counted from the moment the load reaches 0.9, not from the screen's activation.
    const float ready = hb::Time::time();
    // Just past the screen's wait of 2 seconds, so the bars have had time to fill while about 2.95
    // of the 5 seconds are still to run.
    seconds(2.05f);
    EXPECT_FLOAT_EQ(filling.fillAmount, 1);
    EXPECT_FLOAT_EQ(full.fillAmount, 1);
    EXPECT_EQ(scene(), "gameplay") << "the data is ready, but the screen holds";
    secondsUntilSceneChanges(10);
    EXPECT_EQ(scene(), "startMenu");
    EXPECT_GE(hb::Time::time() - ready, 5.0f);
    EXPECT_LT(hb::Time::time() - ready, 5.2f);
    EXPECT_EQ(ads.calls.back(), "hideRectangle");
}

TEST_F(SceneFlowTest, TheBarScreenOpensItsSceneEvenWhenTimeIsStoppedUnderIt) {
    hb::GameObject& screen = object("Loading", false);
    auto& loading = screen.addComponent<LoadingManager>();
    loading.LoadingSceneIndex = kMenu;
    loading.wait = 2;
    auto& bar = object("Bar", true, &screen).addComponent<hb::Image>();
    bar.fillAmount = 0;
    loading.LoadingBars = {&bar};
    screen.setActive(true);
    // These frames let the screen start and set time running before it is stopped again; stopping
    // it earlier would only repeat the paused-panel case.
    frames(2);
    // Something left in the old level stops time again (a result panel coming up late).
    hb::Time::setTimeScale(0);
    seconds(2.1f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
    // Game time stands still here, so secondsUntilSceneChanges could not reach its limit. The
    // unscaled clock bounds the wait: about 2.1 of the 5 seconds are gone, which leaves roughly
    // 2.9, under the 3.5 allowed.
    const float start = hb::Time::unscaledTime();
    while (scene() == "gameplay" && hb::Time::unscaledTime() - start < 10) frames(1);
    EXPECT_EQ(scene(), "startMenu");
    EXPECT_LT(hb::Time::unscaledTime() - start, 3.5f);
}

TEST_F(SceneFlowTest, TheGameplaySceneBarScreensFillTheirBarsFromEmpty) {
    for (const std::string name : {"Canvas/HomeLoading", "Canvas/NextLoading"}) {
        // A fresh gameplay scene for each name, so the load begun by the first screen cannot carry
        // over into the second pass.
        world.loadSceneNow(5);
        frames(1);
        hb::GameObject* screen = nullptr;
        // The search goes through all objects by path and includes inactive ones, as the screen is
        // only switched on further down.
        for (hb::GameObject* o : hb::allObjects())
            if (!o->destroyed() && o->path() == name) screen = o;
        ASSERT_NE(screen, nullptr) << name;
        auto* loading = screen->getComponent<LoadingManager>();
        ASSERT_NE(loading, nullptr) << name;
        ASSERT_EQ(loading->LoadingBars.length(), 5) << name;
        screen->setActive(true);
        frames(1);
        for (auto& bar : loading->LoadingBars) {
            // After one frame a bar must have moved off zero yet be less than half full, which
            // catches both a bar that never starts and one that was saved full.
            EXPECT_GT(bar->fillAmount, 0.0f) << name;
            EXPECT_LT(bar->fillAmount, 0.5f) << name << ": full from the first frame";
        }
        seconds(loading->wait + 0.05f);
        for (auto& bar : loading->LoadingBars) EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f) << name;
    }
}

TEST_F(SceneFlowTest, TheProgressScreenFollowsTheLoadAndOpensAsSoonAsTheDataIsReady) {
    hb::GameObject& screen = object("Loading", false);
    auto& loading = screen.addComponent<laodingScene>();
    loading.LoadingSceneIndex = kMenu;
    auto& bar = object("Bar", true, &screen).addComponent<hb::Image>();
    loading._LoadingBar = &bar;
    bar.fillAmount = 0;
    screen.setActive(true);
    frames(1);
    EXPECT_TRUE(logged("Code over Loading"));
    EXPECT_TRUE(logged("No error over"));
    std::vector<float> seen;
    // The scene is checked before the bar is read, because the bar belongs to the scene being
    // replaced. The cap of 20 samples ends the loop if the load never finishes, and the scene
    // check then fails.
    while (scene() == "gameplay" && seen.size() < 20) {
        seen.push_back(bar.fillAmount);
        frames(1);
    }
    EXPECT_EQ(scene(), "startMenu");
    ASSERT_GE(seen.size(), 2u);
    // Rising with the load, then full at nine tenths; the scene opens in the next frame.
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    // The last sample is left out, as it is the full bar checked above. At least two samples are
    // required first, so this loop compares at least one pair.
    for (std::size_t k = 0; k + 1 < seen.size(); ++k) {
        EXPECT_LT(seen[k], 0.9f);
        EXPECT_LE(seen[k], seen[k + 1]);
    }
}

TEST_F(SceneFlowTest, TheSplashScreenOpensTheMainMenuAfterFourSeconds) {
    object("Splash").addComponent<SplashManager>();
    const float took = secondsUntilSceneChanges(10);
    EXPECT_EQ(scene(), "startMenu");
    EXPECT_NEAR(took, 4.0f, 0.05f);
}

TEST_F(SceneFlowTest, FixedJumpsGoToTheirScenes) {
    struct Case { const char* what; std::string expected; };
    const Case cases[] = {{"LoadNextLevel", "splash"}, {"SceenChange", "splash"},
                          {"PlayBtnClick", "startMenu"}, {"BackBtnClick", "splash"}};
    for (const Case& c : cases) {
        // The previous case has left gameplay, so each case reloads it before jumping.
        world.loadSceneNow(5);
        hb::GameObject& o = object("Jump");
        const std::string what = c.what;
        // These two components jump by themselves once added; loadNextScene waits for one of its
        // button methods to be called.
        if (what == "LoadNextLevel") o.addComponent<LoadNextLevel>();
        else if (what == "SceenChange") o.addComponent<SceenChange>();
        else {
            auto& buttons = o.addComponent<loadNextScene>();
            if (what == "PlayBtnClick") buttons.PlayBtnClick();
            else buttons.BackBtnClick();
        }
        frames(2);
        EXPECT_EQ(scene(), c.expected) << c.what;
    }
}

TEST_F(SceneFlowTest, TheDailyRewardPanelOpensOnRequest) {
    auto& buttons = object("Front").addComponent<loadNextScene>();
    buttons.DailyRewardPanel = &object("DailyReward", false);
    buttons.ShowDailyRewardPanel();
    // The achievement call must leave the opened panel and the current scene as they are.
    buttons.RevealAchievement(3);
    EXPECT_TRUE(buttons.DailyRewardPanel->activeSelf());
    EXPECT_EQ(scene(), "gameplay");
}

}  // namespace
