// The level run controller on a small scene: its panels, the clock hold, time scale and sound
// at each step, the reward and unlock of a completed level, and the ad display points.
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "LevelFixture.h"
#include "RecordingAds.h"
#include "engine/PrefStore.h"
#include "level/GameManager.h"
#include "level/PlayerPositionManager.h"
#include "level/TimeManager.h"
#include "level/gameEmpire.h"
#include "platform/ui/Text.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Prefs.h"
#include "support/SaveFaults.h"

using namespace hb;

using namespace leveltest;

namespace {

// Runs one of the level run controller's described operations, as a button would.
bool callOp(GameManager& gm, const std::string& op) {
    // The operation is looked up by its name at run time, so a renamed one is not caught by the
    // compiler. The false returned for an unknown name lets the callers' ASSERT_TRUE stop the
    // test.
    const hb::OpInfo* info = gm.typeInfo()->findOp(op);
    if (!info) return false;
    // The argument list is empty, so this suits only operations that take no arguments.
    info->call(gm.typeInfo()->self(&gm), {});
    return true;
}

// Ordered by level index: completing index k opens the key at position k, so index 0 opens
// levelTwo and index 8 levelTen. The last level, index 9, has no entry because nothing follows it.
const char* const kUnlockKeys[] = {"levelTwo", "levelThree", "levelFour", "levelFive", "levelSix",
                                   "levelSeven", "levelEight", "levelNine", "levelTen"};

// A controller and a clock that refer to each other, plus the music source on the controller's own
// object. A test may call build several times, with or without a relaunch between; the pointers
// then lead to the newest scene.
class GameManagerTest : public LevelFixture {
protected:
    // A gameplay screen with every panel of the controller, all switched on in the scene so
    // that creation visibly hides them.
    void build(int level = 0) {
        // The index must be in place before the scene opens, because waking already uses it, for
        // instance to choose between the next button and the congratulation.
        PlayerPositionManager::currentLevel = level;
        beginScene();
        hb::GameObject& root = object("GameManager");
        gm = &root.addComponent<GameManager>();
        music = &root.addComponent<hb::AudioSource>();
        // With this off, music heard after the scene opens was started by the controller and not
        // by the source itself.
        music->playOnAwake = false;
        tm = &object("Clock").addComponent<TimeManager>();
        for (auto* field : {&gm->pauseMenu, &gm->levelFailedMenu, &gm->levelCompleteMenu, &gm->timesUp,
                            &gm->homeLoading, &gm->restartLoading, &gm->nextLoading, &gm->objectiveMenu,
                            &gm->nextBtn, &gm->congo})
            *field = &object("Panel");
        // Unlike the panels above, these two are already off when the scene opens, so finding them
        // hidden later shows only that creation does not turn them on.
        gm->restartLoading->setActive(false);
        gm->nextLoading->setActive(false);
        // Made switched off, so that the opening test can see the controller turn it on.
        gm->environment = &object("Environment", false);
        gm->mAudioSource = music;
        gm->bgMusic = hb::AudioClip::create("music", 22050, std::vector<float>(22050, 0.1f));
        gm->mTimeManager = tm;
        // With ten levels the last index is 9, the edge that the next button, the reward and the
        // unlock are tested around.
        gm->howManyLevels = 10;
        tm->mGameManager = gm;
        tm->timeText = &object("ClockLabel").addComponent<hb::Text>();
        tm->mgameEmpire = std::make_shared<gameEmpire>();
        // One limit for each index from 0 to 9. Some tests use -1, 10 or 12, for which the clock
        // finds no limit.
        tm->mgameEmpire->levelTimes = hb::Array<int>(std::vector<int>(10, 120));
        openScene();
        frames(1);
    }
    int cash() { return hb::Prefs::getInt("PLAYER_CASH"); }
    GameManager* gm = nullptr;
    TimeManager* tm = nullptr;
    hb::AudioSource* music = nullptr;
};

TEST_F(GameManagerTest, OpensOnTheObjectivesWithTheClockHeldAndOtherPanelsHidden) {
    build();
    EXPECT_EQ(GameManager::instance.tryGet(), gm);
    EXPECT_TRUE(gm->environment->activeSelf());
    for (auto* panel : {&gm->pauseMenu, &gm->levelFailedMenu, &gm->levelCompleteMenu, &gm->timesUp,
                        &gm->homeLoading, &gm->restartLoading, &gm->nextLoading})
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name;
    EXPECT_TRUE(gm->objectiveMenu->activeSelf());
    // While the objectives show, only the clock's own flag holds it. The time scale stays at 1, so
    // the rest of the scene goes on running.
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    EXPECT_TRUE(music->isPlaying());

    gm->readForGame();
    EXPECT_FALSE(gm->objectiveMenu->activeSelf());
    EXPECT_FALSE(TimeManager::isTimerPaused);
    EXPECT_EQ(hb::AudioListener::volume, 1.0f);
}

TEST_F(GameManagerTest, TheLastLevelShowsTheCongratulationInsteadOfTheNextButton) {
    struct Case { int level; bool next; };
    // Index 8 is the last with a level after it. Index 12 lies beyond the ten levels and is
    // treated like the last one, so the player is offered no level that does not exist.
    for (Case c : {Case{0, true}, Case{8, true}, Case{9, false}, Case{12, false}}) {
        build(c.level);
        EXPECT_EQ(gm->nextBtn->activeSelf(), c.next) << "level " << c.level;
        EXPECT_EQ(gm->congo->activeSelf(), !c.next) << "level " << c.level;
    }
}

TEST_F(GameManagerTest, CompletionPaysByLevelIndexAndUnlocksTheLevelAfterTheNext) {
    struct Case { int level; int pay; const char* unlocks; };
    // Indexes count from 0, so index 0 is the first level and opens levelTwo. Index 9 still pays
    // but has nothing to open. 10 and -1 lie just outside the range on either side and neither pay
    // nor open anything.
    const Case cases[] = {{0, 1000, "levelTwo"}, {4, 1000, "levelSix"}, {8, 1000, "levelTen"},
                          {9, 1000, nullptr}, {10, 0, nullptr}, {-1, 0, nullptr}};
    for (const Case& c : cases) {
        relaunch();  // a fresh store for each case
        build(c.level);
        gm->levelComplete();
        EXPECT_EQ(cash(), c.pay) << "level " << c.level;
        EXPECT_EQ(gm->i, c.pay) << "level " << c.level;
        // All nine keys are read, so a completion that opens one level too many fails just as one
        // that opens the wrong level.
        for (const char* key : kUnlockKeys)
            EXPECT_EQ(hb::Prefs::getInt(key), c.unlocks && std::string(key) == c.unlocks ? 1 : 0)
                << "level " << c.level << " key " << key;
    }
}

TEST_F(GameManagerTest, EveryReportedCompletionPaysAgain) {
    hb::Prefs::setInt("PLAYER_CASH", 250);
    build(3);
    gm->levelComplete();
    gm->levelComplete();
    // 250 + 1000 + 1000: a level that has already been completed pays in full again.
    EXPECT_EQ(cash(), 2250);
}

TEST_F(GameManagerTest, CashStopsAtTheLargestValueInsteadOfWrappingRound) {
    // There is room for only 10 of the 1000, so a plain sum would overflow. The unlock of
    // levelFour must still be made although the payment is cut short, and a second completion at
    // the top leaves the balance where it is.
    hb::Prefs::setInt("PLAYER_CASH", INT_MAX - 10);
    build(2);
    gm->levelComplete();
    EXPECT_EQ(cash(), INT_MAX);
    EXPECT_EQ(gm->i, INT_MAX);
    EXPECT_EQ(hb::Prefs::getInt("levelFour"), 1);
    gm->levelComplete();
    EXPECT_EQ(cash(), INT_MAX);
}

// The game is killed as a second commit of the completion would begin: the reward and the
// unlock are in the save together.
TEST_F(GameManagerTest, AGameKilledWhileACompletionSavesHasTheRewardAndTheUnlockTogether) {
    // mkdtemp writes the unique name over the X characters in this same string, so `folder` names
    // the real folder afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "haulbay-complete-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.sqlite";
    // The kill ends the whole process, so the completion runs in a child. The save file is what
    // carries the result back to the checks below.
    const auto end = hb::test::runInChild([&] {
        hb::test::installCommitKiller();
        world.setPrefs(std::make_shared<hb::engine::PrefStore>(path));
        build(0);
        // Set after the scene is built, just before the completion, so that the completion's own
        // commits are the ones counted. The first goes through, and a second would end the child.
        hb::test::killAtCommit(2);
        gm->levelComplete();
    });
    EXPECT_FALSE(end.killed) << "the completion saved in more than one commit";
    {
        // A new store reads what really reached the file. The default of 0 makes a missing reward
        // or unlock fail the check, and the block closes the store before its folder is removed.
        hb::engine::PrefStore saved(path);
        EXPECT_EQ(saved.getInt("PLAYER_CASH", 0), 1000);
        EXPECT_EQ(saved.getInt("levelTwo", 0), 1);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(GameManagerTest, EveryEndStopsTimeHoldsTheClockAndLeavesSoundMuted) {
    for (std::string end : {"levelComplete", "levelFailed", "timesUpNow"}) {
        // An end leaves time stopped and sound muted, so without a fresh start the second case
        // could pass on what the first left behind.
        relaunch();
        build(2);
        // Starting the level releases the clock and turns the sound up, so the hold and the
        // silence checked below are the work of the end itself.
        gm->readForGame();
        ASSERT_TRUE(callOp(*gm, end));
        const char* name = end.c_str();
        hb::GameObject& panel = end == "levelComplete" ? *gm->levelCompleteMenu
                                : end == "levelFailed" ? *gm->levelFailedMenu
                                                       : *gm->timesUp;
        EXPECT_TRUE(panel.activeSelf()) << name;
        EXPECT_EQ(hb::Time::timeScale(), 0.0f) << name;
        EXPECT_TRUE(TimeManager::isTimerPaused) << name;
        // Sound is on in the settings, but the game is paused when the rule is applied.
        EXPECT_EQ(hb::AudioListener::volume, 0.0f) << name;
    }
}

TEST_F(GameManagerTest, PauseHoldsEverythingAndResumeGivesItBack) {
    build();
    gm->readForGame();
    gm->pauseGame();
    EXPECT_TRUE(gm->pauseMenu->activeSelf());
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_EQ(hb::AudioListener::volume, 0.0f);

    // The checks below mirror those made after the pause, so anything the pause sets and the
    // resume forgets to give back shows up here.
    gm->resumeGame();
    EXPECT_FALSE(gm->pauseMenu->activeSelf());
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    EXPECT_FALSE(TimeManager::isTimerPaused);
    EXPECT_EQ(hb::AudioListener::volume, 1.0f);
}

TEST_F(GameManagerTest, ResumeKeepsSoundOffWhenThePlayerSwitchedItOff) {
    hb::Prefs::setInt("Sound", 2);  // any value but 0 is off
    build();
    gm->pauseGame();
    // Resuming applies the saved setting again instead of simply putting the volume back to 1.
    gm->resumeGame();
    EXPECT_EQ(hb::AudioListener::volume, 0.0f);
}

TEST_F(GameManagerTest, TheClockCountsOnlyWhileTheLevelRuns) {
    build();
    const float before = TimeManager::maxTime;
    EXPECT_FLOAT_EQ(before, 120);
    seconds(1);
    EXPECT_FLOAT_EQ(TimeManager::maxTime, before);  // objectives on screen
    gm->readForGame();
    seconds(1);
    // The tolerance of 0.05 s is three frames, enough for one second not to fall on an exact
    // number of them.
    EXPECT_NEAR(TimeManager::maxTime, before - 1, 0.05f);
    gm->pauseGame();
    const float paused = TimeManager::maxTime;
    seconds(2);
    EXPECT_FLOAT_EQ(TimeManager::maxTime, paused);
}

TEST_F(GameManagerTest, NextLevelGoesOnThroughItsLoadingScreen) {
    build(3);
    gm->levelComplete();
    gm->nextLevel();
    EXPECT_EQ(PlayerPositionManager::currentLevel, 4);
    EXPECT_FALSE(gm->levelCompleteMenu->activeSelf());
    EXPECT_TRUE(gm->nextLoading->activeSelf());
    // The completion had stopped time and going on starts it again, which replaying and going home
    // do not do.
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    EXPECT_EQ(hb::Prefs::getInt("levelFive"), 1);
    EXPECT_EQ(cash(), 1000);  // going on pays nothing more
}

TEST_F(GameManagerTest, ReplayAndHomeOpenTheirLoadingScreensWithoutTouchingTime) {
    build();
    gm->levelFailed();
    gm->restartGame();
    EXPECT_TRUE(gm->restartLoading->activeSelf());
    // Still the 0 that the failure set.
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    // The failure has already muted the sound, so it is turned up by hand to show that going home
    // mutes it too.
    hb::AudioListener::volume = 1;
    gm->backToMain();
    EXPECT_TRUE(gm->homeLoading->activeSelf());
    EXPECT_EQ(hb::AudioListener::volume, 0.0f);
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
}

// A crate, a firework, a bay countdown or an overturn may still be due when the player leaves;
// the loading screen lets time run again in the old level, and the ending must then do nothing.
TEST_F(GameManagerTest, AnEndingStillDueWhenThePlayerLeavesNeitherPaysNorFails) {
    // Three ways to leave times four endings give twelve cases, each in a fresh world with 250 in
    // the save, so a wrongly paid reward would show as 1250.
    for (std::string leave : {"restartGame", "backToMain", "nextLevel"}) {
        for (std::string end : {"levelComplete", "levelFailed", "timesUpNow", "levelfailSound"}) {
            const std::string name = leave + " then " + end;
            relaunch();
            hb::Prefs::setInt("PLAYER_CASH", 250);
            build(2);
            gm->readForGame();
            gm->pauseGame();
            ASSERT_TRUE(callOp(*gm, leave));
            hb::Time::setTimeScale(1);  // as the loading screen does
            // The pause may leave the music as it was, so it is stopped here; if it plays
            // afterwards, the ending started it.
            music->stop();
            ASSERT_TRUE(callOp(*gm, end));
            EXPECT_EQ(hb::Time::timeScale(), 1.0f) << name;
            EXPECT_FALSE(gm->levelCompleteMenu->activeSelf()) << name;
            EXPECT_FALSE(gm->levelFailedMenu->activeSelf()) << name;
            EXPECT_FALSE(gm->timesUp->activeSelf()) << name;
            EXPECT_FALSE(music->isPlaying()) << name;
            EXPECT_EQ(cash(), 250) << name;
            // Going to the next level makes the unlock itself: no completion came before it here,
            // yet levelFour is open while the balance stays at 250. After the other two ways out
            // the key must still be 0.
            EXPECT_EQ(hb::Prefs::getInt("levelFour"), leave == "nextLevel" ? 1 : 0) << name;
            // The log line proves that the ending ran and was turned away, so the unchanged panels
            // and cash are not just the result of a call that never arrived.
            EXPECT_TRUE(logged("the level is being left")) << name;
        }
    }
}

TEST_F(GameManagerTest, TheFailedSoundReplacesTheMusicAndPlaysOnce) {
    build();
    // Looping is switched on first so that the check below sees it switched off; a failed sound
    // that kept looping would never end. The sound takes over the music's own source, so the two
    // cannot play together.
    music->loop = true;
    gm->levelFailedSound = hb::AudioClip::create("failed", 22050, std::vector<float>(2205, 0.1f));
    gm->levelfailSound();
    EXPECT_EQ(music->clip, gm->levelFailedSound);
    EXPECT_FALSE(music->loop);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GameManagerTest, EachStopOpensItsAdDisplayPointWhenTheGatePasses) {
    // Made before the scene is built, because opening the scene already asks for a display point.
    RecordingAds ads;
    build();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideRectangle"}));
    struct Case { const char* op; std::vector<std::string> calls; };
    // The order within a list counts: the rectangle is shown first, then the sequence. Pausing
    // asks for sequence 1, completing for 2, and failing and running out of time share 3.
    const Case cases[] = {{"pauseGame", {"showRectangle", "sequence1"}},
                          {"resumeGame", {"hideRectangle"}},
                          {"levelComplete", {"showRectangle", "sequence2"}},
                          {"levelFailed", {"showRectangle", "sequence3"}},
                          {"timesUpNow", {"showRectangle", "sequence3"}}};
    for (const Case& c : cases) {
        // All cases run in one scene, so the list is emptied to hold the calls of one operation
        // only.
        ads.calls.clear();
        ASSERT_TRUE(callOp(*gm, c.op));
        EXPECT_EQ(ads.calls, c.calls) << c.op;
    }
}

TEST_F(GameManagerTest, WithTheGateShutOnlyResumeStillHidesTheBanner) {
    RecordingAds ads;
    ads.gate = false;
    build();
    gm->pauseGame();
    gm->levelComplete();
    // This covers the opening as well: the hide that it makes with the gate open is missing here,
    // so that one does ask the gate. The hide on resuming does not.
    EXPECT_TRUE(ads.calls.empty());
    gm->resumeGame();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideRectangle"}));
}

TEST_F(GameManagerTest, AMissingPanelIsReportedAndTheRestOfTheSceneRuns) {
    beginScene();
    auto& gmObject = object("GameManager");
    // No panel field is set, so the wake hook breaks on the first one it needs. The controller
    // must still be registered as the instance, or code that looks for it would find nothing.
    auto& lonely = gmObject.addComponent<GameManager>();
    openScene();
    frames(1);
    EXPECT_TRUE(logged("GameManager.awake")) << "the broken reference names the hook";
    EXPECT_EQ(GameManager::instance.tryGet(), &lonely);
}

}  // namespace
