// Template level setup: the spawn point, the level content and the counters' totals of each
// template level, the player object chosen in the item store, and the first-level gift.
#include <vector>

#include "TemplateScene.h"
#include "level/playerPositionHoldar.h"

using namespace hb;

using namespace templatetest;

namespace {

// These tests write the saved prefs, build a small scene around one playerPositionHoldar, and read
// back what it did to the players, the level contents, the counter and the prefs. The prefs have
// to be in place before the scene is built, so a test that runs several cases calls relaunch
// first, then writes them, then builds. buildSetup fills the scene for the common case, while
// tests that need a gap in the lists or a different creation order assemble their own.
class TemplateSetupTest : public TemplateScene {
protected:
    // A setup for template level `n` with ten spawn points and contents and `players` players.
    void buildSetup(int n, int players = 3) {
        hb::Prefs::setInt("LevelNumber", n);
        build({.levelNumber = n}, [&] {
            setup = &object("PlayerPositions").addComponent<playerPositionHoldar>();
            setup->PlayerCurrentPosIndex = n;
            for (int k = 0; k < players; ++k) setup->Players.push_back(&object("Player" + std::to_string(k)));
            // Each spawn gets its own position and heading so a player placed at the wrong one is
            // noticed: k = 4, used by level 5, stands at (40, 0.5, -12) turned 36 degrees.
            for (int k = 0; k < 10; ++k) {
                hb::GameObject& spawn = object("Spawn" + std::to_string(k + 1));
                spawn.transform.setPosition({10.0f * k, 0.5f, -3.0f * k});
                spawn.transform.setEulerAngles({0, 9.0f * k, 0});
                setup->PlayerPositions.push_back(&spawn);
                // Contents start switched off, so one found on later was switched on by the setup.
                setup->LevelScontent.push_back(&object("Content" + std::to_string(k + 1), false));
            }
            // Reads the first player, so `players` must be at least 1.
            setup->ActiveTruck = setup->Players[0];
        });
    }
    playerPositionHoldar* setup = nullptr;
};

TEST_F(TemplateSetupTest, EachLevelGetsItsSpawnPointContentAndTotals) {
    // Row n - 1 belongs to level n and holds its enemies, then its tasks: level 5 has 6 and 2.
    const int totals[10][2] = {{3, 1}, {4, 1}, {5, 1}, {4, 2}, {6, 2}, {7, 2}, {8, 2}, {8, 2}, {8, 2}, {10, 2}};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        relaunch();
        // Marks the gift as already given, so the pass for level 1 tests placement alone.
        hb::Prefs::setInt("PlayerLevel1Once", 1);
        buildSetup(n);
        hb::GameObject& spawn = setup->PlayerPositions[n - 1].get();
        const hb::Vec3 at = setup->Players[0]->transform.position();
        EXPECT_NEAR(at.x, spawn.transform.position().x, 1e-4);
        EXPECT_NEAR(at.z, spawn.transform.position().z, 1e-4);
        EXPECT_NEAR(setup->Players[0]->transform.eulerAngles().y, spawn.transform.eulerAngles().y, 1e-3);
        // Exactly one content may be on, the one at n - 1; the other nine must stay off.
        for (int k = 0; k < 10; ++k) EXPECT_EQ(setup->LevelScontent[k]->activeSelf(), k == n - 1);
        EXPECT_EQ(counter->TotalEnemies, totals[n - 1][0]);
        EXPECT_EQ(counter->TaskTotal, totals[n - 1][1]);
        EXPECT_EQ(counter->EnemiesLeft, totals[n - 1][0]);
        EXPECT_EQ(counter->TaskLeft, totals[n - 1][1]);
        // The index stays counted from 1, although the lists are read at n - 1.
        EXPECT_EQ(setup->PlayerCurrentPosIndex, n);
    }
}

TEST_F(TemplateSetupTest, ANumberOutsideTheTemplateLevelsPlacesNothing) {
    // The nearest numbers on either side of 1 to 10; as list positions they would be -1 and 10,
    // both outside the ten entries.
    for (int n : {0, 11}) {
        relaunch();
        buildSetup(n);
        for (int k = 0; k < 10; ++k) EXPECT_FALSE(setup->LevelScontent[k]->activeSelf());
        EXPECT_EQ(counter->TotalEnemies, 0);
    }
}

TEST_F(TemplateSetupTest, ALevelWithoutSpawnPointIsReported) {
    hb::Prefs::setInt("PlayerLevel1Once", 1);
    // Built by hand because buildSetup would fill both lists; here the player is present and only
    // the spawn points and contents are missing.
    build({.levelNumber = 4}, [&] {
        setup = &object("PlayerPositions").addComponent<playerPositionHoldar>();
        setup->PlayerCurrentPosIndex = 4;
        setup->Players.push_back(&object("Player0"));
        setup->ActiveTruck = setup->Players[0];
    });
    EXPECT_TRUE(logged("template level 4 has no spawn point or content (0 in PlayerPositions, 0 in LevelScontent)"));
}

TEST_F(TemplateSetupTest, OnlyTheChosenPlayerStaysOnAndTheLastIsNeverTouched) {
    struct Case {
        int selected;
        std::vector<bool> on;  // players 0..3 after setup (3 stays as the scene has it)
        int active;
    };
    // Picking 3, the last of four, switches the first three off and leaves ActiveTruck on player
    // 0, which is then inactive. Picking 2 leaves both 2 and 3 on.
    const Case cases[] = {{0, {true, false, false, true}, 0},
                          {2, {false, false, true, true}, 2},
                          {3, {false, false, false, true}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        relaunch();
        hb::Prefs::setInt("SlectedWeaponIndex", c.selected);
        // Four players make index 3 a real choice, and level 2 keeps the first-level gift out of
        // the test.
        buildSetup(2, 4);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(setup->Players[k]->activeSelf(), c.on[k]) << k;
        EXPECT_EQ(setup->ActiveTruck.tryGet(), setup->Players[c.active].tryGet());
    }
}

TEST_F(TemplateSetupTest, AChosenIndexOutsideThePlayersIsReportedAndSwitchesNothing) {
    hb::Prefs::setInt("SlectedWeaponIndex", 7);
    buildSetup(2, 3);
    EXPECT_TRUE(logged("SlectedWeaponIndex 7 is not a player object (3 in Players)"));
    // A bad index must not fall through to switching off every player that fails to match it.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(setup->Players[k]->activeSelf());
}

// The gift adds to what the player has saved, charging its coins when the balance covers them.
TEST_F(TemplateSetupTest, TheFirstStartOfLevelOneGivesTwoGrenadesAndAKitOnce) {
    hb::Prefs::setInt("TotalGernades", 3);
    hb::Prefs::setInt("HealthBoxes", 4);
    hb::Prefs::setFloat("TotalScore", 1000);
    // From these balances the gift makes 3 + 2 = 5 grenades and 4 + 1 = 5 kits, and takes 300 from
    // the 1000 coins.
    buildSetup(1);
    frames(2);
    EXPECT_EQ(hb::Prefs::getInt("PlayerLevel1Once"), 1);
    EXPECT_EQ(hb::Prefs::getInt("TotalGernades"), 5);
    EXPECT_EQ(hb::Prefs::getInt("HealthBoxes"), 5);
    EXPECT_FLOAT_EQ(hb::Prefs::getFloat("TotalScore"), 700);

    relaunch();
    // With the flag already saved, a second start of level 1 must leave the 5 grenades as they
    // are.
    hb::Prefs::setInt("PlayerLevel1Once", 1);
    hb::Prefs::setInt("TotalGernades", 5);
    buildSetup(1);
    frames(2);
    EXPECT_EQ(hb::Prefs::getInt("TotalGernades"), 5);
}

TEST_F(TemplateSetupTest, OtherLevelsGiveNothing) {
    buildSetup(2);
    frames(2);
    EXPECT_EQ(hb::Prefs::getInt("PlayerLevel1Once"), 0);
    EXPECT_EQ(hb::Prefs::getInt("TotalGernades"), 0);
}

}  // namespace

namespace {

// Uses the plain level fixture so that the test itself decides the order in which the setup and
// the counter are created.
class TemplateSetupOrderTest : public leveltest::LevelFixture {};

// The setup may wake before the counter has published itself; the totals still reach it.
TEST_F(TemplateSetupOrderTest, TheTotalsReachACounterCreatedAfterTheSetup) {
    hb::Prefs::setInt("LevelNumber", 5);
    beginScene();
    auto& setup = object("PlayerPositions").addComponent<playerPositionHoldar>();
    setup.PlayerCurrentPosIndex = 5;
    setup.Players.push_back(&object("Player0"));
    setup.ActiveTruck = setup.Players[0];
    // Five entries are the fewest that give level 5 a spawn point and content at position 4.
    for (int k = 0; k < 5; ++k) {
        setup.PlayerPositions.push_back(&object("Spawn"));
        setup.LevelScontent.push_back(&object("Content", false));
    }
    // Added after the setup and before the scene opens; moving it above the setup would lose the
    // order under test.
    auto& counter = object("EnemyCounter").addComponent<hb::EnemyCounter>();
    openScene();
    frames(1);
    EXPECT_EQ(counter.TotalEnemies, 6);
    EXPECT_EQ(counter.TaskTotal, 2);
    EXPECT_EQ(counter.EnemiesLeft, 6);
    EXPECT_EQ(counter.TaskLeft, 2);
}

}  // namespace
