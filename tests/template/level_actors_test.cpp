// The template levels' counters and actors: enemies and tasks counted down to the level's end,
// the escape helicopter, the animation triggers and the score label.
#include "TemplateScene.h"
#include "menus/RotateAround.h"
#include "missions/Helicopter.h"
#include "missions/WeaponDemoAnimtion.h"
#include "missions/playThis.h"
#include "missions/scoretext.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/AudioSource.h"
#include "platform/PhysicsColliders.h"

using namespace templatetest;

namespace {

// Adds the play helper, which the helicopter tests below inherit for their own levels.
class EnemyCountTest : public TemplateScene {
protected:
    // Template level `level` with `enemies` and `tasks`, played from its start button.
    void play(int level, int enemies, int tasks) {
        // Ten inactive task objects, one for each level from 1 to 10. Level n uses index n - 1, so
        // level 2 shows Tasks[1].
        build({.levelNumber = level}, [&] {
            for (int k = 0; k < 10; ++k) counter->Tasks.push_back(&object("Task" + std::to_string(k + 1), false));
        });
        // Set after build, so these numbers replace whatever the counter held once the scene had
        // opened. The totals stay fixed while the Left fields count down.
        counter->TotalEnemies = enemies;
        counter->TaskTotal = tasks;
        counter->EnemiesLeft = enemies;
        counter->TaskLeft = tasks;
        // Long enough for the 0.48 s objective to finish typing before the start.
        seconds(1);
        startPlaying();
    }
};

TEST_F(EnemyCountTest, EachEnemyPaysAHundredCoinsAndTheLabelCountsDown) {
    play(2, 3, 1);
    for (int k = 0; k < 3; ++k) counter->EnemyDec();
    // The label is refreshed by a frame, not by EnemyDec itself.
    frames(1);
    EXPECT_EQ(counter->TotalEnemiesText->text, "0 / 3");
    // Three enemies at 100 coins each. The same sum has to appear in the store's running score and
    // in the saved total.
    EXPECT_FLOAT_EQ(store->score, 300);
    EXPECT_FLOAT_EQ(hb::Prefs::getFloat("TotalScore"), 300);
}

// One task after the enemies: the last enemy brings out the level's task object and its line.
TEST_F(EnemyCountTest, TheLastEnemyOfAOneTaskLevelShowsItsTask) {
    play(2, 2, 1);
    counter->EnemyDec();
    // One of the two enemies is left, so neither the task object nor its line may appear yet.
    EXPECT_FALSE(counter->Tasks[1]->activeSelf());
    EXPECT_FALSE(notes->notificationPanel->activeSelf());
    counter->EnemyDec();
    EXPECT_TRUE(counter->Tasks[1]->activeSelf());
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    EXPECT_EQ(notes->_notificationText->text, "Follow the Radar and  Secret Docs before time up");
    // The neighbouring entry stays hidden, which would catch an index that is off by one.
    EXPECT_FALSE(counter->Tasks[0]->activeSelf());
}

TEST_F(EnemyCountTest, AnEnemyDefeatedWithNoneLeftStillPaysAndRepeatsTheEnd) {
    // With no tasks in the level, the last enemy alone wins it.
    play(1, 1, 0);
    counter->EnemyDec();
    EXPECT_TRUE(screen->LevelUpp);
    // Cleared by hand, so that finding it set again proves the end step ran a second time.
    screen->LevelUpp = false;
    counter->EnemyDec();
    // The count stops at zero instead of going negative, although the extra enemy is still paid: 2
    // x 100 = 200.
    EXPECT_EQ(counter->EnemiesLeft, 0);
    EXPECT_FLOAT_EQ(store->score, 200);
    EXPECT_TRUE(screen->LevelUpp) << "the no-enemy step ran again";
}

TEST_F(EnemyCountTest, TheLastTaskCompletesTheLevelOnceAndNoMoreAfterThat) {
    play(4, 0, 2);
    // Two tasks become one, which brings out level 4's object at index 3 and the line meant for
    // one task left.
    counter->TaskDec();
    EXPECT_EQ(counter->TaskLeft, 1);
    EXPECT_TRUE(counter->Tasks[3]->activeSelf());
    EXPECT_EQ(notes->_notificationText->text, "FIND ARMY TANK & DESTROY IT WITH ROCKET LAUNCHER WITHIN TIME");
    EXPECT_FALSE(screen->LevelUpp);
    counter->TaskDec();
    EXPECT_EQ(counter->TaskLeft, 0);
    EXPECT_TRUE(screen->LevelUpp);
    seconds(3);
    EXPECT_TRUE(screen->levelUpPanel->activeSelf());
    hb::Log::clearCaptured();
    screen->LevelUpp = false;
    // With the count already at zero the call changes nothing, unlike EnemyDec, which repeats its
    // end step.
    counter->TaskDec();
    EXPECT_EQ(counter->TaskLeft, 0);
    EXPECT_FALSE(screen->LevelUpp) << "no second completion";
}

TEST_F(EnemyCountTest, ALevelNumberWithoutATaskObjectIsReported) {
    // Level 12 would need index 11 while the list has ten entries. The counter reports this and
    // still takes the task off, from 2 to 1.
    play(12, 0, 2);
    counter->TaskDec();
    EXPECT_TRUE(logged("EnemyCounter: no task object for level number 12 (10 in Tasks)"));
    EXPECT_EQ(counter->TaskLeft, 1);
}

TEST_F(EnemyCountTest, WithoutTheItemStoreTheEnemyStillCounts) {
    play(2, 2, 1);
    // Clears the shared reference that EnemyDec looks for; the count must go down from 2 to 1 all
    // the same.
    hb::StoreController::Instance.reset();
    counter->EnemyDec();
    EXPECT_EQ(counter->EnemiesLeft, 1);
    EXPECT_TRUE(logged("no StoreController in the scene"));
}

class HelicopterTest : public EnemyCountTest {
protected:
    // Called after play, so the scene is already open and the new components join it late. Tests
    // let a frame pass before they use them.
    void addHelicopter() {
        hb::GameObject& h = object("Helicopter");
        heli = &h.addComponent<hb::Helicopter>();
        sound = &h.addComponent<hb::AudioSource>();
        // Kept silent at first, so that a playing source proves the trigger started it.
        sound->playOnAwake = false;
        // One second of sound: 22050 samples at 22050 Hz.
        sound->clip = hb::AudioClip::create("rotor", 22050, std::vector<float>(22050, 0.1f));
        // Walks over the addresses of the two fields, so the assignment at the end of the body
        // fills each with its own rotor. Their spinning is disabled so that the trigger has
        // something to switch on.
        for (auto* rotor : {&heli->LargePropelar, &heli->SmallPropelar}) {
            hb::GameObject& r = object("Rotor");
            r.addComponent<hb::RotateAround>().setEnabled(false);
            *rotor = &r;
        }
        heli->PointArrow = &object("Arrow");
        hb::GameObject& p = object("Player");
        // The tag is what the trigger tells the player by; the stranger has the same kind of
        // collider without it.
        p.tag = "Player";
        player = &p.addComponent<hb::BoxCollider>();
        hb::GameObject& s = object("Stranger");
        stranger = &s.addComponent<hb::BoxCollider>();
    }
    hb::Helicopter* heli = nullptr;
    hb::AudioSource* sound = nullptr;
    hb::BoxCollider* player = nullptr;
    hb::BoxCollider* stranger = nullptr;
};

TEST_F(HelicopterTest, ThePlayerArrivingStartsTheRotorsAndCompletesTheLastTaskOnce) {
    play(2, 0, 1);
    addHelicopter();
    frames(1);
    // Opened by hand, so that its hiding after the last task can be seen.
    notes->notificationPanel->setActive(true);
    heli->onTriggerEnter(*stranger);
    EXPECT_FALSE(heli->playonce);
    heli->onTriggerEnter(*player);
    EXPECT_TRUE(heli->playonce);
    EXPECT_FALSE(heli->PointArrow->activeSelf());
    EXPECT_TRUE(heli->LargePropelar->getComponent<hb::RotateAround>()->enabled());
    EXPECT_TRUE(heli->SmallPropelar->getComponent<hb::RotateAround>()->enabled());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(counter->TaskLeft, 0);
    EXPECT_TRUE(screen->LevelUpp);
    EXPECT_FALSE(notes->notificationPanel->activeSelf()) << "no task left: the notification hides";
    // Cleared so that a second completion would show. The helicopter has set playonce by now, and
    // entering again must do nothing.
    screen->LevelUpp = false;
    heli->onTriggerEnter(*player);
    EXPECT_FALSE(screen->LevelUpp);
}

TEST_F(HelicopterTest, WithATaskLeftTheNotificationStays) {
    play(7, 0, 2);
    addHelicopter();
    frames(1);
    // Arriving uses up one of the two tasks. The one left makes the counter show its line, so the
    // panel must stay open.
    heli->onTriggerEnter(*player);
    EXPECT_EQ(counter->TaskLeft, 1);
    EXPECT_TRUE(notes->notificationPanel->activeSelf());
    EXPECT_EQ(notes->_notificationText->text, "Follow the Radar and escape on helicopter !");
}

class ActorsTest : public leveltest::LevelFixture {};

TEST_F(ActorsTest, AnimationTriggersPlayTheirNamedStateAndClip) {
    auto& o = object("Weapon");
    auto& animator = o.addComponent<hb::Animator>();
    auto& trigger = o.addComponent<hb::playThis>();
    trigger.anim = &animator;
    trigger.playMe = "Reload";
    trigger.PlayMe();
    EXPECT_EQ(animator.currentState(), "Reload");

    auto& demo = o.addComponent<hb::WeaponDemoAnimtion>();
    demo.DemoAnimation = "Spin";
    // Called before an Animation exists, which must end in a log line naming the object and not in
    // a crash.
    demo.PlayDemoAnimation();
    EXPECT_TRUE(logged("WeaponDemoAnimtion on Weapon: no Animation"));
    auto& animation = o.addComponent<hb::Animation>();
    auto spin = std::make_shared<hb::AnimationClip>();
    // The clip is found by this name, which has to match DemoAnimation.
    spin->assetName = "Spin";
    animation.clips.push_back(spin);
    demo.PlayDemoAnimation();
    EXPECT_TRUE(animation.isPlaying("Spin"));
}

TEST_F(ActorsTest, TheScoreLabelShowsTheCoinsEarnedHere) {
    beginScene();
    auto& store = object("Store").addComponent<hb::StoreController>();
    auto& label = object("Score").addComponent<hb::scoretext>();
    label.ScoreText = &label.gameObject().addComponent<hb::Text>();
    openScene();
    frames(1);
    store.PurchasCoins(150);
    // The label follows the score on the next frame, so each purchase needs one before the check.
    frames(1);
    EXPECT_EQ(label.ScoreText->text, "150");
    store.PurchasCoins(0.5f);
    frames(1);
    // A whole amount is shown without decimals, a fraction with the digits it needs: 150, then
    // 150.5.
    EXPECT_EQ(label.ScoreText->text, "150.5");
}

}  // namespace
