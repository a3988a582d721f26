// The template levels' fight in small worlds: armour that only rockets and bombs get through,
// blasts that weaken toward their edge and spare the thrower, enemy accuracy by difficulty,
// the magazine and reload, grenades and health kits spending the saved counts, and the shoulder
// camera brought in front of a wall, an enemy's body showing what it does, and the tank firing
// back.
#include <gtest/gtest.h>

#include "level/GamePlayUIController.h"
#include "level/LevelFixture.h"
#include "missions/ArmouredTarget.h"
#include "missions/EnemySoldier.h"
#include "missions/Hitpoints.h"
#include "missions/ShoulderCamera.h"
#include "missions/SoldierMovement.h"
#include "missions/SoldierWeapons.h"
#include "missions/TankGun.h"
#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Render.h"

using namespace hb;

namespace {

// Exercises damage, weapons, enemies, the tank gun and the shoulder camera, each in a world with
// just the objects it needs. Hitpoints is the common ground: bullets, blasts and shells all end as
// a change in Health, which the tests read back. Difficulty and item counts travel through Prefs,
// so they are saved before the component that uses them acts. Components do their work while
// frames() or seconds() advances the world, and weapons also need the level switched on through
// fightIsOn().
struct ArmourCase {
    DamageKind kind;
    bool armoured;
    float healthAfter;
};

class ArmourTest : public ::testing::TestWithParam<ArmourCase> {};

TEST_P(ArmourTest, OnlyRocketsAndBombsGetThroughArmour) {
    const ArmourCase& c = GetParam();
    Hitpoints hp;
    hp.Armoured = c.armoured;
    hp.takeDamage(40, c.kind);
    EXPECT_FLOAT_EQ(hp.Health, c.healthAfter);
    // The expected count comes from the same column: a hit of 40 can leave 100 only if it was
    // shrugged off.
    EXPECT_EQ(hp.HitsShrugged, c.healthAfter == 100 ? 1 : 0);
}

// The unarmoured rows show that bullets and grenades do hurt, so their 100 against armour is due
// to the armour alone.
INSTANTIATE_TEST_SUITE_P(
    Hitpoints, ArmourTest,
    ::testing::Values(ArmourCase{DamageKind::Bullet, false, 60}, ArmourCase{DamageKind::Grenade, false, 60},
                      ArmourCase{DamageKind::Bullet, true, 100}, ArmourCase{DamageKind::Grenade, true, 100},
                      ArmourCase{DamageKind::Mine, true, 100}, ArmourCase{DamageKind::Rocket, true, 60},
                      ArmourCase{DamageKind::Bomb, true, 60}));

TEST(HitpointsDeath, HealthStopsAtZeroAndTheDeadTakeNoMore) {
    Hitpoints hp;
    // The return value is the health really removed, not the damage asked for: 130 against 100
    // gives 100.
    EXPECT_FLOAT_EQ(hp.takeDamage(130, DamageKind::Bullet), 100);
    EXPECT_TRUE(hp.dead());
    EXPECT_FLOAT_EQ(hp.takeDamage(10, DamageKind::Bullet), 0);
    // The killing hit counts, the one on the dead does not.
    EXPECT_EQ(hp.HitsTaken, 1);
}

class FightWorld : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Pinned because hit chances depend on the saved difficulty; the tank cases set only the
        // easy chance and rely on this.
        Prefs::setInt("Difficulty", 0);
    }
    // The level has started: a gameplay screen whose level content is switched on.
    void fightIsOn() {
        // The screen's object is created inactive, and share is set by hand below; the active
        // LevelContainer is what marks the level as running.
        GameObject& screenObject = object("GamePlayUI", false);
        auto& screen = screenObject.addComponent<GamePlayUIController>();
        screen.LevelContainer = &object("LevelContainer");
        GamePlayUIController::share = &screen;
    }
    // The box is centred on the given position, so it reaches half a unit to each side in x and z.
    GameObject& target(const std::string& name, Vec3 at, bool armoured = false) {
        GameObject& o = object(name);
        o.transform.setPosition(at);
        o.addComponent<BoxCollider>().size = {1, 2, 1};
        o.addComponent<Hitpoints>().Armoured = armoured;
        return o;
    }
    // Left unrotated, the camera looks along +Z, which is where the shooting tests place their
    // enemy.
    Camera& camera(Vec3 at) {
        GameObject& o = object("Main Camera");
        o.tag = "MainCamera";
        o.transform.setPosition(at);
        return o.addComponent<Camera>();
    }
};

TEST_F(FightWorld, BlastWeakensTowardItsEdgeAndSparesTheThrower) {
    Hitpoints& middle = *target("Middle", {0, 0, 0}).getComponent<Hitpoints>();
    Hitpoints& edge = *target("Edge", {4, 0, 0}).getComponent<Hitpoints>();
    Hitpoints& outside = *target("Outside", {6, 0, 0}).getComponent<Hitpoints>();
    // Well inside the radius of 5, so only being passed as the thrower can keep it unhurt.
    GameObject& thrower = target("Thrower", {1, 0, 0});
    Hitpoints::blast({0, 0, 0}, 5, 50, DamageKind::Grenade, &thrower);
    EXPECT_FLOAT_EQ(middle.Health, 50);
    // Half the damage is lost by the rim: at distance 4 of 5 the factor is 1 - 0.4 = 0.6, so 30 of
    // 50 lands and 70 is left. The distance runs to the target's centre, not to the near face at
    // 3.5.
    EXPECT_FLOAT_EQ(edge.Health, 100 - 50 * (1 - 0.5f * 4 / 5));
    // Its box starts at 5.5, so no part of it touches the blast.
    EXPECT_FLOAT_EQ(outside.Health, 100);
    EXPECT_FLOAT_EQ(thrower.getComponent<Hitpoints>()->Health, 100);
}

struct AccuracyCase {
    int difficulty;
    float chance;
};
class EnemyAccuracy : public leveltest::LevelFixture, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(EnemyAccuracy, GrowsWithTheSavedDifficulty) {
    Prefs::setInt("Difficulty", GetParam().difficulty);
    EnemySoldier& e = object("Enemy").addComponent<EnemySoldier>();
    EXPECT_FLOAT_EQ(e.hitChance(), GetParam().chance);
}
// A saved value outside 0 to 2, here 7, falls back to the easiest chance.
INSTANTIATE_TEST_SUITE_P(Difficulty, EnemyAccuracy,
                         ::testing::Values(AccuracyCase{0, 0.15f}, AccuracyCase{1, 0.28f}, AccuracyCase{2, 0.45f},
                                           AccuracyCase{7, 0.15f}));

TEST_F(FightWorld, ShotsHitWhatTheCrossHairIsOnAndTheMagazineIsReloaded) {
    fightIsOn();
    camera({0, 1, -5});
    Hitpoints& enemy = *target("Enemy", {0, 1, 10}).getComponent<Hitpoints>();
    GameObject& soldier = object("Soldier");
    soldier.layer = 8;
    auto& arms = soldier.addComponent<SoldierWeapons>();
    // The magazine and reserve are read only after the component has had frames to set up.
    frames(2);
    ASSERT_EQ(arms.Rounds[0], 30);
    ASSERT_EQ(arms.Reserve[0], 120);
    arms.FireOnce();
    EXPECT_EQ(arms.Hits, 1);
    EXPECT_EQ(arms.LastHit, "Enemy");
    // One rifle hit takes 34 from 100.
    EXPECT_FLOAT_EQ(enemy.Health, 66);
    arms.FireOnce();  // within the rifle's time between shots: no second round
    EXPECT_EQ(arms.ShotsFired, 1);
    // Empties the magazine; the last round starts the reload by itself.
    for (int k = 0; k < 40 && arms.Rounds[0] > 0; ++k) {
        frames(8);
        arms.FireOnce();
    }
    EXPECT_EQ(arms.Rounds[0], 0);
    EXPECT_TRUE(arms.Reloading);
    // The third hit kills: 66, 32, then 0. The remaining rounds are spent on firing alone.
    EXPECT_TRUE(enemy.dead());
    seconds(1.6f);
    EXPECT_FALSE(arms.Reloading);
    EXPECT_EQ(arms.Rounds[0], 30);
    // The empty magazine takes a full 30 from the reserve of 120.
    EXPECT_EQ(arms.Reserve[0], 90);
}

// Same line of fire as the test above but without fightIsOn(), so the missing level start is the
// only thing that can hold the shot back.
TEST_F(FightWorld, NothingFiresBeforeTheLevelStarts) {
    camera({0, 1, -5});
    target("Enemy", {0, 1, 10});
    auto& arms = object("Soldier").addComponent<SoldierWeapons>();
    frames(2);
    arms.FireOnce();
    EXPECT_EQ(arms.ShotsFired, 0);
    // A refused shot must not cost a round either.
    EXPECT_EQ(arms.Rounds[0], 30);
}

TEST_F(FightWorld, GrenadesAndHealthKitsSpendTheSavedCounts) {
    fightIsOn();
    // One of each, so the second use of either has to find the count at zero.
    Prefs::setInt("TotalGernades", 1);
    Prefs::setInt("HealthBoxes", 1);
    GameObject& soldier = object("Soldier");
    Hitpoints& hp = soldier.addComponent<Hitpoints>();
    auto& arms = soldier.addComponent<SoldierWeapons>();
    frames(1);
    arms.ThrowGrenade();
    arms.ThrowGrenade();
    EXPECT_EQ(arms.GrenadesThrown, 1) << "one grenade saved, one thrown";
    EXPECT_EQ(Prefs::getInt("TotalGernades"), 0);
    arms.UseHealthKit();
    EXPECT_EQ(Prefs::getInt("HealthBoxes"), 1) << "no kit is spent at full health";
    hp.takeDamage(60, DamageKind::Bullet);
    arms.UseHealthKit();
    EXPECT_FLOAT_EQ(hp.Health, 100);
    EXPECT_EQ(Prefs::getInt("HealthBoxes"), 0);
    // Back to 40 with no kits left, so the next use must change nothing.
    hp.takeDamage(60, DamageKind::Bullet);
    arms.UseHealthKit();
    EXPECT_FLOAT_EQ(hp.Health, 40);
}

// The state its model plays: walking its patrol, aiming once shot at, firing, falling.
TEST_F(FightWorld, AnEnemysBodyShowsWhatItDoes) {
    fightIsOn();
    GameObject& soldier = object("Soldier");
    soldier.layer = 8;
    // The soldier stands at +12 while the patrol point lies at -20, so walking the patrol keeps
    // the enemy's back to him.
    soldier.transform.setPosition({0, 1, 12});
    soldier.addComponent<BoxCollider>().size = {1, 2, 1};
    soldier.addComponent<Hitpoints>();
    soldier.addComponent<SoldierMovement>();
    GameObject& point = object("P0");
    point.transform.setPosition({0, 1, -20});
    GameObject& e = object("Enemy");
    e.layer = 9;
    e.transform.setPosition({0, 1, 0});
    e.transform.setEulerAngles({0, 180, 0});  // its back to the player
    Animator& body = e.addComponent<Animator>();
    Hitpoints& hp = e.addComponent<Hitpoints>();
    EnemySoldier& enemy = e.addComponent<EnemySoldier>();
    enemy.PatrolPoints = Array<Ref<GameObject>>{Ref<GameObject>(&point)};
    frames(3);
    EXPECT_FALSE(enemy.Alerted) << "the player is behind it";
    EXPECT_EQ(body.currentState(), "walk");
    // The hit alone has to alert it, since it still faces away.
    hp.takeDamage(10, DamageKind::Bullet);
    frames(2);
    EXPECT_TRUE(enemy.Alerted);
    EXPECT_EQ(body.currentState(), "aim");
    // Long enough for the first shot and too short for a second, while the firing state is still
    // playing.
    seconds(0.7f);
    ASSERT_EQ(enemy.ShotsFired, 1);
    EXPECT_EQ(body.currentState(), "fire");
    // The enemy has 90 left after the first hit, so this one kills.
    hp.takeDamage(100, DamageKind::Bullet);
    frames(2);
    EXPECT_TRUE(enemy.Down);
    EXPECT_EQ(body.currentState(), "fall");
    EXPECT_NEAR(e.transform.eulerAngles().x, 0, 1e-3) << "the fall is the model's, not a topple of the object";
}

struct TankCase {
    const char* what;
    float distance;  // from the tank to the player, straight ahead of it
    float chance;    // of a hit at the saved difficulty
    bool destroyed;
    bool fires;
    float healthAfter;
};
// Built on FightWorld for its easy difficulty and fightIsOn(); the parameter interface is added
// separately because the fixture is already a test class.
class TankFire : public FightWorld, public ::testing::WithParamInterface<TankCase> {};

TEST_P(TankFire, ShellsFlyAtThePlayerInRangeAndSightByTheHitChance) {
    const TankCase& c = GetParam();
    fightIsOn();
    GameObject& soldier = object("Soldier");
    soldier.layer = 8;
    soldier.transform.setPosition({0, 1, c.distance});
    soldier.addComponent<BoxCollider>().size = {1, 2, 1};
    Hitpoints& health = soldier.addComponent<Hitpoints>();
    soldier.addComponent<SoldierMovement>();
    GameObject& tank = object("Tank");
    tank.transform.setEulerAngles({0, 90, 0});  // its turret has to come round to the player
    tank.addComponent<BoxCollider>().size = {3.4f, 2.4f, 6.4f};
    tank.addComponent<Hitpoints>().Armoured = true;
    tank.addComponent<ArmouredTarget>().Destroyed = c.destroyed;
    GameObject& turret = object("Turret", true, &tank);
    turret.transform.localPosition = {0, 2.05f, -0.3f};
    // The barrel hangs on the tank, not on the turret, so turning the turret does not carry it
    // along by itself; the gun has to swing it round.
    GameObject& barrel = object("Gun", true, &tank);
    barrel.transform.localPosition = {0, 2.05f, 2.4f};
    TankGun& gun = tank.addComponent<TankGun>();
    gun.Turret = &turret;
    gun.Barrel = &barrel;
    // Chances of 1 and 0 take the luck out of the result.
    gun.EasyHitChance = c.chance;
    // Time for the turret to come round and one shell to land, but not for a second shot.
    seconds(2.5f);
    EXPECT_EQ(gun.ShotsFired, c.fires ? 1 : 0) << c.what;
    EXPECT_FLOAT_EQ(health.Health, c.healthAfter) << c.what;
    if (!c.fires || c.destroyed) return;
    const Vec3 ahead = glm::normalize(barrel.transform.position() - turret.transform.position());
    // With the hull turned 90 degrees this direction starts along +X with z at 0. Above 0.99 means
    // within about 8 degrees of the player.
    EXPECT_GT(ahead.z, 0.99f) << c.what << ": the barrel turned with the turret toward the player";
}
// The rows that must not fire keep a hit chance of 1, so full health there cannot be put down to a
// miss. A shell that hits takes 20.
INSTANTIATE_TEST_SUITE_P(
    Tank, TankFire,
    ::testing::Values(TankCase{"a hit", 20, 1, false, true, 80}, TankCase{"a miss", 20, 0, false, true, 100},
                      TankCase{"too close to bring the gun down", 4, 1, false, false, 100},
                      TankCase{"out of range", 70, 1, false, false, 100},
                      TankCase{"destroyed", 20, 1, true, false, 100}));

TEST_F(FightWorld, TheCameraComesInFrontOfAWallBehindTheSoldier) {
    GameObject& soldier = object("Soldier");
    soldier.layer = 8;
    soldier.transform.setPosition({0, 1, 0});
    soldier.addComponent<BoxCollider>().size = {1, 2, 1};
    soldier.addComponent<SoldierMovement>();
    GameObject& cam = object("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    auto& shoulder = cam.addComponent<ShoulderCamera>();
    frames(2);
    EXPECT_FALSE(shoulder.Blocked);
    // Measured with nothing behind the soldier, to show that the camera's free place lies beyond
    // where the wall will go.
    const float free = glm::length(cam.transform.position() - soldier.transform.position());
    EXPECT_GT(free, 4.0f);
    GameObject& wall = object("Wall");
    // Half a unit thick around -2.5, the wall spans -2.75 to -2.25; the face toward the soldier is
    // the limit checked below.
    wall.transform.setPosition({0, 1.5f, -2.5f});
    wall.addComponent<BoxCollider>().size = {10, 5, 0.5f};
    frames(2);
    EXPECT_TRUE(shoulder.Blocked);
    EXPECT_GT(cam.transform.position().z, -2.25f) << "the camera stays on the soldier's side of the wall";
}

}  // namespace
