// The mission notifications: the line chosen per template level from the enemies and tasks
// left, what it does with the task clock, the fade parameters, and timed lines.
#include "TemplateScene.h"
#include "effects/RuntimeNotification.h"

using namespace hb;

using namespace templatetest;

namespace {

class NotificationsTest : public TemplateScene {
protected:
    // Opens a level and then puts known values in place: the text "before", an open clock panel
    // and 12 seconds left. They differ from what the notifications set, so a test can tell a value
    // left alone from one written again.
    void open(int level, int enemiesLeft, int tasksLeft) {
        build({.levelNumber = level}, [&] { runtime = &object("RuntimeNotification").addComponent<RuntimeNotification>(); });
        // The counts go in after the scene has opened, so they are what the notification finds
        // when it picks a line.
        counter->EnemiesLeft = enemiesLeft;
        counter->TaskLeft = tasksLeft;
        notes->_notificationText->text = "before";
        clock->TimerPanel->setActive(true);
        clock->timeLeft = 12;
    }
    RuntimeNotification* runtime = nullptr;
};

TEST_F(NotificationsTest, EachLevelShowsItsLineAndSetsTheTaskClock) {
    // What a notification may do to the task clock: restart it at 60 or 30 seconds, stop it and
    // hide its panel, or leave it as it was.
    enum Clock { Start60, Start30, PanelOff, Untouched };
    struct Case {
        int level, enemies, tasks;
        const char* text;  // nullptr: the line shown before stays
        Clock clock;
    };
    // From level 4 on, the line depends on the tasks left: level 5 with two tasks asks for the
    // bomb and hides the clock, with one it names the tank and starts 60 seconds. Level 4 with
    // enemies still alive, level 10 with no task left, and the numbers 0 and 11 have no line.
    const Case cases[] = {
        {1, 3, 1, "Hi, Look in Radar & Find SMG_ GUN Before TimeOut !", Start60},
        {2, 0, 0, "Follow the Radar and  Secret Docs before time up", Start60},
        {3, 5, 1, "Follow the Raddar To Get Exact Location of Hastage!", Start30},
        {4, 0, 2, "FIND RPG ROCKET LAUNCHER TO DESTROY ENEMY TANK", PanelOff},
        {4, 0, 1, "FIND ARMY TANK & DESTROY IT WITH ROCKET LAUNCHER WITHIN TIME", Start60},
        {4, 2, 1, nullptr, Untouched},
        {5, 0, 2, "FOLLOW THE RADAR AND FIND REMOTE CONTROLE BOMB", PanelOff},
        {5, 0, 1, "LOCAT ARMY TANK ON RADAR, PLANT BOMB ON IT & DESTROY IT WITHIN TIME", Start60},
        {6, 0, 2, "LOCAT HOSTAGE & HELP HIM TO ESCAPE OUT", PanelOff},
        {6, 0, 1, "Lead THIS HOSTAGE TO HELICOPTER Before Time Out", Start60},
        {7, 0, 2, "Find Secret Documnets in Radar", Untouched},
        {7, 0, 1, "Follow the Radar and escape on helicopter !", Start60},
        {8, 0, 2, "Hi, change Weapon To Remote Control Bomb & Plant it on Enemy Tank", Untouched},
        {8, 0, 1, "Follow the Radar and escape on helicopter , Some Enemies are Still there becarefull !", Start60},
        {9, 0, 2, "Hi, Change Your Weapon To Rocket Launcher and Fire Amunation Room Showing In Radar !", Untouched},
        {9, 0, 1, "Hi, Good Job escape out on The Helicopter Before Time Out !", Start60},
        {10, 0, 2, "Follow the Radar and Explode Tank !", Untouched},
        {10, 0, 1, "Follow the Radar and escape on helicopter !", Start60},
        {10, 0, 0, nullptr, Untouched},
        {0, 0, 1, nullptr, Untouched},
        {11, 0, 1, nullptr, Untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.enemies << " enemies, " << c.tasks << " tasks");
        // Each row needs a fresh scene, since the one before has already changed the clock, the
        // text and the fade parameters.
        relaunch();
        open(c.level, c.enemies, c.tasks);
        // The gameplay screen plays a saved level 0 as level 1; the lines themselves are
        // chosen by whatever the save holds when they are asked for.
        hb::Prefs::setInt("LevelNumber", c.level);
        notes->ShowGamePlayNotification();
        EXPECT_EQ(notes->_notificationText->text, c.text ? c.text : "before");
        // The panel opens and fades in even when no line matched, showing the text that was there
        // before.
        EXPECT_TRUE(notes->notificationPanel->activeSelf());
        EXPECT_TRUE(fader->getBool("Play"));
        EXPECT_TRUE(fader->getBool("FadeIN"));
        EXPECT_FALSE(fader->getBool("Fadeout"));
        switch (c.clock) {
        case Start60:
        case Start30: {
            const float from = c.clock == Start60 ? 60.0f : 30.0f;
            EXPECT_FALSE(clock->stop);
            EXPECT_NEAR(clock->timeLeft, from - kFrame, 1e-3) << "restarted, one frame step run at once";
            EXPECT_TRUE(clock->TimerPanel->activeSelf());
            break;
        }
        case PanelOff:
            EXPECT_FALSE(clock->TimerPanel->activeSelf());
            EXPECT_TRUE(clock->stop);
            break;
        case Untouched:
            EXPECT_TRUE(clock->TimerPanel->activeSelf());
            EXPECT_TRUE(clock->stop);
            // Still the 12 seconds that open put in, so the clock was neither restarted nor run.
            EXPECT_FLOAT_EQ(clock->timeLeft, 12);
            break;
        }
    }
}

// FadeIN and Fadeout swap when the panel hides, while Play stays set from the first showing.
TEST_F(NotificationsTest, HidingFadesOutAndKeepsPlay) {
    open(1, 0, 1);
    notes->ShowGamePlayNotification();
    notes->HideGamePlayNotification();
    EXPECT_FALSE(notes->notificationPanel->activeSelf());
    EXPECT_TRUE(fader->getBool("Play"));
    EXPECT_FALSE(fader->getBool("FadeIN"));
    EXPECT_TRUE(fader->getBool("Fadeout"));
    // ShowRunTimeNotification opens the panel without choosing a line, so text put in by the
    // caller must survive it.
    notes->_notificationText->text = "kept";
    notes->ShowRunTimeNotification();
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    EXPECT_EQ(notes->_notificationText->text, "kept");
}

// The first line's 5 seconds end 2 seconds after the second line came, and hide it.
TEST_F(NotificationsTest, TimedLinesEachHideThePanelFiveSecondsAfterTheyCame) {
    open(1, 0, 1);
    EXPECT_EQ(RuntimeNotification::share.tryGet(), runtime);
    runtime->ShowRunTimeNotification("Tank ammo low");
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    EXPECT_EQ(notes->_notificationText->text, "Tank ammo low");
    seconds(3);
    runtime->ShowRunTimeNotification("Reload now");
    EXPECT_EQ(notes->_notificationText->text, "Reload now");
    // Now 4.9 s after the first line. At 5 s its timer hides the panel although the second line is
    // just 2 s old: a new line does not cancel the earlier timer.
    seconds(1.9f);
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(notes->notificationPanel->activeSelf());
    // Reopened by hand, because the second timer's hiding could not be seen on a closed panel.
    notes->notificationPanel->setActive(true);
    // Reaches about 7.9 s. The second line came at 3 s, so its own five seconds end at 8 s, within
    // the next step.
    seconds(2.8f);
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(notes->notificationPanel->activeSelf());
}

TEST_F(NotificationsTest, TimedLinesHoldWhileTheGameIsPaused) {
    open(1, 0, 1);
    runtime->ShowRunTimeNotification("Tank ammo low");
    hb::Time::setTimeScale(0);
    // Twice the five-second life of a line, but none of it counts with the time scale at 0. The
    // full five seconds still have to run afterwards.
    seconds(10);
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    hb::Time::setTimeScale(1);
    seconds(5.1f);
    EXPECT_FALSE(notes->notificationPanel->activeSelf());
    runtime->ShowRunTimeNotification("again");
    // Hides the panel at once, without waiting for the timer.
    runtime->HideRunTimeNotification();
    EXPECT_FALSE(notes->notificationPanel->activeSelf());
}

}  // namespace

namespace {

class NotificationsWithoutFadeTest : public TemplateScene {};

// The fade is decoration: a text without its animator still shows and hides the panel.
TEST_F(NotificationsWithoutFadeTest, APanelWithoutItsAnimatorStillShowsAndHides) {
    build({.levelNumber = 2});
    // Removes just the fade component and leaves the text object, so the line can still be
    // written.
    hb::destroy(*fader);
    frames(1);
    notes->ShowGamePlayNotification();
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    EXPECT_EQ(notes->_notificationText->text, "Follow the Radar and  Secret Docs before time up");
    // The missing animator is reported, and neither showing nor hiding may stop at it.
    EXPECT_TRUE(logged("no Animator on the notification text"));
    notes->HideGamePlayNotification();
    EXPECT_FALSE(notes->notificationPanel->activeSelf());
}

}  // namespace
