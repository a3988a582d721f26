// The level clock against its time limit, its tick and time-out, the cash operation, the task
// clock of the template levels, and the level table the clocks read.
#include <climits>
#include <memory>
#include <vector>

#include "LevelFixture.h"
#include "level/GameManager.h"
#include "level/PlayerPositionManager.h"
#include "level/TimeManager.h"
#include "level/Timer.h"
#include "level/gameEmpire.h"
#include "platform/Asset.h"
#include "platform/AudioSource.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

using namespace hb;

using namespace leveltest;

namespace {

// A controller and a clock wired to each other, with the run already started, so a test only lets
// frames pass and reads the label. The remaining time and the hold flag are static members of
// TimeManager, which is why the tests read them through the class and not through `tm`.
class ClockTest : public LevelFixture {
protected:
    // A running level whose clock counts down from `limit` seconds.
    void build(int limit, float tickAt = 0) {
        PlayerPositionManager::currentLevel = 1;
        beginScene();
        gm = &object("GameManager").addComponent<GameManager>();
        for (auto* field : {&gm->pauseMenu, &gm->levelFailedMenu, &gm->levelCompleteMenu, &gm->timesUp,
                            &gm->homeLoading, &gm->objectiveMenu, &gm->nextBtn, &gm->congo,
                            &gm->environment})
            *field = &object("Panel");
        gm->mAudioSource = &gm->gameObject().addComponent<hb::AudioSource>();
        hb::GameObject& clock = object("Clock");
        tm = &clock.addComponent<TimeManager>();
        tm->mGameManager = gm;
        tm->timeText = &object("ClockLabel").addComponent<hb::Text>();
        tm->mgameEmpire = std::make_shared<gameEmpire>();
        // The level index above is 1, so the clock must take the second entry. The 999 at index 0
        // would show at once if the index were ignored or off by one.
        tm->mgameEmpire->levelTimes = hb::Array<int>({999, limit});
        tm->tickSoundStartAt = tickAt;
        tick = &clock.addComponent<hb::AudioSource>();
        // Without this the tick could already sound when the scene opens, and the checks that it
        // is still silent would fail for the wrong reason.
        tick->playOnAwake = false;
        // 11025 samples at 22050 a second make half a second of sound, long enough to be still
        // playing a few frames after it starts.
        tick->clip = hb::AudioClip::create("tick", 22050, std::vector<float>(11025, 0.2f));
        tm->tickSound = tick;
        openScene();
        // This frame passes with the clock held behind the objectives, so it costs no time. The
        // countdown starts with the first frame after readForGame.
        frames(1);
        gm->readForGame();
    }
    const std::string& label() { return tm->timeText->text; }
    GameManager* gm = nullptr;
    TimeManager* tm = nullptr;
    hb::AudioSource* tick = nullptr;
};

TEST_F(ClockTest, TheFirstRunningFrameShowsTheLimitLessThatFrameWithTheFractionDropped) {
    build(65);
    EXPECT_FLOAT_EQ(TimeManager::maxTime, 65);
    // 65 less 1/60 is about 64.98; dropping the fraction leaves 64, which is 1 minute and 4
    // seconds.
    frames(1);
    EXPECT_EQ(label(), "00:01:04");
    EXPECT_EQ(tm->str, "00:01:04");
}

TEST_F(ClockTest, LongLimitsShowHours) {
    build(3725);
    // 3725 is 1 hour, 2 minutes and 5 seconds, and the one frame takes it just under, to 4
    // seconds.
    frames(1);
    EXPECT_EQ(label(), "01:02:04");
}

TEST_F(ClockTest, RunningOutShowsTimesUpAndOpensThePanelInTheSameFrame) {
    build(2);
    seconds(1.9f);
    EXPECT_FALSE(gm->timesUp->activeSelf());
    // Rounding in the frame times leaves it open which frame reaches zero, so the loop goes one
    // frame at a time. The panel must be shut after every frame with time left, which pins its
    // opening to the frame that runs out.
    while (TimeManager::maxTime > 0) {
        frames(1);
        if (TimeManager::maxTime > 0) EXPECT_FALSE(gm->timesUp->activeSelf());
    }
    EXPECT_EQ(label(), "Time's UP");
    EXPECT_TRUE(gm->timesUp->activeSelf());
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    // Held from now on: the time-out is reported once.
    const float left = TimeManager::maxTime;
    // The value is compared with what was left and not with 0, since the last frame may carry the
    // time a little below zero.
    frames(30);
    EXPECT_FLOAT_EQ(TimeManager::maxTime, left);
}

TEST_F(ClockTest, TheTickStartsASecondAfterTheTimeDropsBelowItsMark) {
    build(12, 10);
    seconds(2.0f);  // 10.0 s left: not below the mark yet, or just
    frames(2);
    // The flag marks the moment the second's delay begins. The two frames above bring the time to
    // about 9.97, clear of rounding at 10.0, and the checks below mean nothing unless it is set.
    ASSERT_TRUE(tm->timeDown);
    EXPECT_FALSE(tick->isPlaying());
    // At most two frames have passed since the mark, so this reaches about 0.93 s of the delay;
    // the next 0.15 s takes it past 1 s.
    seconds(0.9f);
    EXPECT_FALSE(tick->isPlaying());
    seconds(0.15f);
    EXPECT_TRUE(tick->isPlaying());
}

TEST_F(ClockTest, ALevelWithoutATimeLimitIsReportedAndTheClockKeepsItsTime) {
    PlayerPositionManager::currentLevel = 5;
    beginScene();
    tm = &object("Clock").addComponent<TimeManager>();
    tm->mgameEmpire = std::make_shared<gameEmpire>();
    // Two limits cover indexes 0 and 1 only, so index 5 lies outside. The clock has no label or
    // controller here, and the 120 checked below is neither of the table's values.
    tm->mgameEmpire->levelTimes = hb::Array<int>({100, 200});
    openScene();
    frames(1);
    EXPECT_TRUE(logged("level index 5 has no time limit"));
    EXPECT_FLOAT_EQ(TimeManager::maxTime, 120);
}

TEST_F(ClockTest, CashIsAddedToTheSavedBalance) {
    build(60);
    tm->updatePlayerCash(500);
    EXPECT_EQ(hb::Prefs::getInt("PLAYER_CASH"), 500);
    // The second amount is added to what the first call saved, 500 + 250, and `cash` holds the new
    // balance, not the amount added.
    tm->updatePlayerCash(250);
    EXPECT_EQ(hb::Prefs::getInt("PLAYER_CASH"), 750);
    EXPECT_EQ(tm->cash, 750);
}

TEST_F(ClockTest, CashStopsAtTheEndsOfItsRangeInsteadOfWrappingRound) {
    struct Case { int saved; int added; int balance; };
    // INT_MAX - 100 + 500 would pass the top by 400, and INT_MIN + 5 - 10 the bottom by 5; both
    // stop at the end they cross. The last row shows that a negative amount within range is a
    // plain subtraction.
    const Case cases[] = {{INT_MAX - 100, 500, INT_MAX}, {INT_MAX, 1, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
                          {INT_MIN + 5, -10, INT_MIN}, {1000, -250, 750}};
    build(60);
    for (const Case& c : cases) {
        // Each call starts from the balance in the save, so writing it here is enough to begin a
        // new case without building the scene again.
        hb::Prefs::setInt("PLAYER_CASH", c.saved);
        tm->updatePlayerCash(c.added);
        EXPECT_EQ(hb::Prefs::getInt("PLAYER_CASH"), c.balance) << c.saved << " + " << c.added;
        EXPECT_EQ(tm->cash, c.balance) << c.saved << " + " << c.added;
    }
}

TEST_F(ClockTest, TheLevelTableHoldsTenLimitsAndTenObjectives) {
    auto table = hb::loadAsset<gameEmpire>("gameEmpire", "gameEmpire");
    // The lines below go through the pointer, so a table that fails to load must end the test
    // here.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->levelTimes.length(), 10);
    EXPECT_EQ(table->levelObjectives.length(), 10);
    for (int t : table->levelTimes) EXPECT_GT(t, 0);
    for (const auto& text : table->levelObjectives) EXPECT_FALSE(text.empty());
}

class TaskClockTest : public LevelFixture {
protected:
    // The scene has the task clock alone, with no EnemyCounter; the expiry test relies on that.
    void build() {
        beginScene();
        hb::GameObject& o = object("TaskClock");
        timer = &o.addComponent<Timer>();
        timer->_TimerLabel = &o.addComponent<hb::Text>();
        openScene();
        frames(1);
    }
    Timer* timer = nullptr;
};

TEST_F(TaskClockTest, StandsStillUntilStarted) {
    build();
    EXPECT_EQ(Timer::_instance.tryGet(), timer);
    seconds(1);
    EXPECT_FLOAT_EQ(timer->timeLeft, 0);
    EXPECT_EQ(timer->_TimerLabel->text, "");
}

TEST_F(TaskClockTest, SixtySecondsShowNoughtFiftyNineAfterAFifthOfASecond) {
    build();
    timer->startTimer(60);
    // About 59.8 s are left, which is no full minute, so the label reads 0:59 and not 1:00.
    seconds(0.2f);
    frames(1);
    EXPECT_EQ(timer->_TimerLabel->text, "0:59");
    EXPECT_FLOAT_EQ(timer->seconds, 59);  // 59.8 capped
}

TEST_F(TaskClockTest, AnExpiredClockShowsNoughtAndExpiresOnce) {
    build();
    timer->startTimer(1);
    seconds(1.5f);
    EXPECT_EQ(timer->_TimerLabel->text, "0:00");
    EXPECT_TRUE(timer->RunOnce);
    // The report about the absent EnemyCounter is the visible trace that the expiry ran.
    EXPECT_TRUE(logged("Timer: no EnemyCounter in the scene"));
    // Emptying the log makes the last check speak of the second run only: starting the clock again
    // does not arm the expiry again.
    hb::Log::clearCaptured();
    timer->startTimer(1);
    seconds(1.5f);
    EXPECT_FALSE(logged("Timer:")) << "a second expiry in the scene does nothing";
}

}  // namespace
