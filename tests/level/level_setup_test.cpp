// Level setup on a small gameplay scene: five parked vehicles of which the chosen one stays,
// three levels' spawn points and items, the cover, and the control-mode buttons.
#include <string>

#include "platform/Minimap.h"
#include "platform/MinimapCompass.h"
#include "LevelFixture.h"
#include "level/PlayerPositionManager.h"
#include "level/TruckSwitchManager.h"
#include "platform/Prefs.h"
#include "platform/ui/Outline.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

using namespace hb;

using namespace leveltest;

namespace {


// The two setup scripts at work together: on waking, the switcher keeps one vehicle and points the
// camera and map at it, and about 0.2 s later the position manager places that vehicle and lifts
// the cover. They take their choices from the static level and vehicle indexes. build opens the
// scene at once; make stops before that, for tests that must change fields before anything wakes.
class LevelSetupTest : public LevelFixture {
protected:
    // Valid level indexes are 0 to 2, so kLevels itself serves as the first index without a spawn
    // point.
    static constexpr int kLevels = 3;

    void build(int level, int vehicle) {
        make(level, vehicle);
        openScene();
    }
    // The scene's objects, not yet woken.
    void make(int level, int vehicle) {
        PlayerPositionManager::currentLevel = level;
        TruckSwitchManager::SELECTED_TRUCK = vehicle;
        beginScene();
        setup = &object("Setup").addComponent<PlayerPositionManager>();
        switcher = &object("Switcher").addComponent<TruckSwitchManager>();
        hb::GameObject& holder = object("PlayerHolder");
        setup->playerHolder = &holder;
        // In index order, so vehicle index k means p(k+1): index 2 is p3.
        hb::Ref<hb::GameObject>* slots[] = {&switcher->p1, &switcher->p2, &switcher->p3, &switcher->p4,
                                            &switcher->p5};
        for (int k = 0; k < 5; ++k) {
            // Parked switched off, away from every spawn point.
            hb::GameObject& v = object("p" + std::to_string(k + 1), false, &holder);
            // The vehicles stand at x = 100, 110 and so on up to 140, while every spawn point has
            // x = 0, so a vehicle that was never moved is easy to tell.
            v.transform.setPosition({100.0f + k * 10, 0, 0});
            v.addComponent<hb::VehicleController>();
            *slots[k] = &v;
        }
        for (int k = 0; k < kLevels; ++k) {
            hb::GameObject& spawn = object("Spawn" + std::to_string(k));
            // Spawn points differ in both place and heading: z is 0, 50 and 100, the turn 0, 30
            // and 60 degrees. Using the wrong one fails the position check, and forgetting the
            // turn fails the rotation check.
            spawn.transform.setPosition({0, 0, k * 50.0f});
            spawn.transform.setEulerAngles({0, k * 30.0f, 0});
            setup->playerPositions.push_back(&spawn);
            // Items start switched off, so the chosen level's items are on later only because
            // setup turned them on.
            setup->levelItems.push_back(&object("Level" + std::to_string(k), false));
        }
        setup->blockOut = &object("BlockOut", false);
        switcher->CarCam = &object("CarCam").addComponent<hb::VehicleCamera>();
        hb::GameObject& map = object("Minimap");
        map.addComponent<hb::Minimap>();
        switcher->target = &map;
        hb::GameObject& compass = object("Compass");
        compass.addComponent<hb::MinimapCompass>();
        switcher->compassTaget = &compass;
        // The order is that of the saved control mode: 0 for buttons, 1 for the wheel, 2 for tilt.
        // The tests index the outlines by that number.
        for (const char* name : {"ButtonsMode", "WheelMode", "TiltMode"})
            switcher->allOutLIne.push_back(&object(name).addComponent<hb::Outline>());
        switcher->mBusFinder = &object("BusFinder");
    }

    PlayerPositionManager* setup = nullptr;
    TruckSwitchManager* switcher = nullptr;
};

TEST_F(LevelSetupTest, OnlyTheChosenVehicleStaysAndEverythingFollowsIt) {
    build(1, 2);
    frames(1);
    hb::GameObject& p3 = *switcher->p3;
    EXPECT_EQ(switcher->currentTruck.tryGet(), &p3);
    // A reference to a destroyed object reads as false, which is what tells destroyed vehicles
    // from ones merely switched off.
    for (auto* other : {&switcher->p1, &switcher->p2, &switcher->p4, &switcher->p5})
        EXPECT_FALSE(*other) << "the other vehicles are destroyed";
    auto* controller = p3.getComponent<hb::VehicleController>();
    EXPECT_EQ(hb::VehicleSettings::activePlayerVehicle.tryGet(), controller);
    EXPECT_EQ(switcher->CarCam->playerCar.tryGet(), controller);
    EXPECT_EQ(switcher->target->getComponent<hb::Minimap>()->target.tryGet(), &p3);
    EXPECT_EQ(switcher->compassTaget->getComponent<hb::MinimapCompass>()->target.tryGet(), &p3);
    // Still parked and switched off until level setup places it.
    EXPECT_FALSE(p3.activeSelf());
    EXPECT_TRUE(setup->blockOut->activeSelf());
}

TEST_F(LevelSetupTest, AFifthOfASecondInTheVehicleStandsAtTheLevelsSpawnPointUncovered) {
    build(1, 2);
    // Placement is due at 0.2 s. Ten frames stop short of it at 0.167 s, and three more reach
    // 0.217 s.
    frames(10);  // 0.17 s
    EXPECT_TRUE(setup->blockOut->activeSelf());
    EXPECT_FALSE(switcher->p3->activeSelf());
    frames(3);
    hb::GameObject& p3 = *switcher->p3;
    EXPECT_FALSE(setup->blockOut->activeSelf());
    EXPECT_TRUE(p3.activeSelf());
    // The vehicle was made as the holder's third child; with the others destroyed it is now the
    // first.
    EXPECT_EQ(&setup->playerHolder->transform.getChild(0).gameObject(), &p3);
    const hb::Transform& spawn = setup->playerPositions[1]->transform;
    EXPECT_NEAR(glm::distance(p3.transform.position(), spawn.position()), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared and its sign ignored.
    EXPECT_NEAR(std::abs(glm::dot(p3.transform.rotation(), spawn.rotation())), 1.0f, 1e-5f);
    // The level's own spawn point and items stay; the others' spawn points go off, their
    // items are gone.
    EXPECT_TRUE(setup->playerPositions[1]->activeSelf());
    // Spawn points are only switched off, so they can still be used by a later placement, while
    // the items of other levels are destroyed.
    EXPECT_FALSE(setup->playerPositions[0]->activeSelf());
    EXPECT_FALSE(setup->playerPositions[2]->activeSelf());
    EXPECT_TRUE(setup->levelItems[1]->activeSelf());
    EXPECT_FALSE(setup->levelItems[0]);
    EXPECT_FALSE(setup->levelItems[2]);
}

TEST_F(LevelSetupTest, ALevelIndexWithoutASpawnPointIsReportedAndMovesNothing) {
    build(kLevels, 0);
    seconds(0.5f);
    EXPECT_TRUE(logged("level index 3 has no spawn point"));
    hb::GameObject& p1 = *switcher->p1;
    EXPECT_FALSE(p1.activeSelf());
    // Still the parking place of p1.
    EXPECT_FLOAT_EQ(p1.transform.position().x, 100.0f);
    // No spawn point belongs to the level, so all of them go off. The cover is lifted all the
    // same, so the player is not left with a covered screen.
    for (auto& spawn : setup->playerPositions) EXPECT_FALSE(spawn->activeSelf());
    EXPECT_FALSE(setup->blockOut->activeSelf());
}

TEST_F(LevelSetupTest, PlacingAgainKeepsTheCurrentLevelsItemsWhateverTheIndex) {
    build(2, 0);
    seconds(0.5f);
    // Index 0 is asked for while the current level is 2. The items follow the current level and
    // not this argument, otherwise the level being played would lose its own.
    setup->setPlayerPosition(0);  // the reset button may ask for any index
    frames(1);
    EXPECT_TRUE(setup->levelItems[2]);
    EXPECT_TRUE(setup->levelItems[2]->activeSelf());
    EXPECT_FALSE(setup->levelItems[0]);
    EXPECT_FALSE(logged("MissingReference")) << "a second placement finds the others already gone";
}

TEST_F(LevelSetupTest, AnUnknownVehicleIndexIsReportedAndKeepsAllVehicles) {
    // Only 0 to 4 name a vehicle. With no valid choice nothing may be destroyed, since a destroyed
    // vehicle cannot be brought back.
    build(0, 7);
    frames(1);
    EXPECT_TRUE(logged("vehicle index 7 names no vehicle"));
    for (auto* v : {&switcher->p1, &switcher->p2, &switcher->p3, &switcher->p4, &switcher->p5})
        EXPECT_TRUE(*v);
    EXPECT_FALSE(switcher->currentTruck);
}

TEST_F(LevelSetupTest, TheTestSwitchesChooseLevelAndVehicle) {
    // The switches are read when the scripts wake, so they must be set between making the scene
    // and opening it. Both indexes start at 0 and are then overwritten by `num` and `whichPlayer`;
    // 4 stands for p5.
    make(0, 0);
    setup->testing = true;
    setup->num = 2;
    switcher->testing = true;
    switcher->whichPlayer = 4;
    openScene();
    frames(1);
    EXPECT_EQ(PlayerPositionManager::currentLevel, 2);
    EXPECT_EQ(TruckSwitchManager::SELECTED_TRUCK, 4);
    EXPECT_EQ(switcher->currentTruck.tryGet(), switcher->p5.tryGet());
}

TEST_F(LevelSetupTest, TheSavedControlModeIsAppliedWithItsHighlight) {
    struct Case { int saved; hb::MobileControlMode mode; int lit; };
    const Case cases[] = {{0, hb::MobileControlMode::Buttons, 0},
                          {1, hb::MobileControlMode::SteeringWheel, 1},
                          {2, hb::MobileControlMode::Tilt, 2},
                          // Anything else leaves the scene's settings alone.
                          {5, hb::MobileControlMode::Tilt, -1}};
    for (const Case& c : cases) {
        relaunch();
        hb::Prefs::setInt("controlType", c.saved);
        // Starting from tilt makes the rows for 0 and 1 prove a change and the row for 5 prove
        // that nothing was touched. For 2 the mode is the same either way, so there the outlines
        // decide.
        hb::VehicleSettings::controlMode = hb::MobileControlMode::Tilt;
        build(0, 0);
        frames(1);
        EXPECT_EQ(hb::VehicleSettings::controlMode, c.mode) << "saved " << c.saved;
        // A `lit` of -1 means that no highlight was chosen, and all three outlines stay on as the
        // scene made them.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(switcher->allOutLIne[k]->enabled(), c.lit < 0 || k == c.lit)
                << "saved " << c.saved << " outline " << k;
        // Applying a mode does not write it back, so even the unknown 5 stays in the save.
        EXPECT_EQ(hb::Prefs::getInt("controlType"), c.saved);
    }
}

TEST_F(LevelSetupTest, TheModeButtonsSaveTheirChoice) {
    build(0, 0);
    frames(1);
    switcher->useStreeingNow();
    EXPECT_EQ(hb::Prefs::getInt("controlType"), 1);
    EXPECT_EQ(hb::VehicleSettings::controlMode, hb::MobileControlMode::SteeringWheel);
    // Switching from the wheel to tilt shows that a choice both lights its own outline and puts
    // out the one before it.
    switcher->useTiltNow();
    EXPECT_EQ(hb::Prefs::getInt("controlType"), 2);
    EXPECT_TRUE(switcher->allOutLIne[2]->enabled());
    EXPECT_FALSE(switcher->allOutLIne[1]->enabled());
    // Going back to buttons last means the 0 must really be written over the 2 saved before it.
    switcher->useBTNnow();
    EXPECT_EQ(hb::Prefs::getInt("controlType"), 0);
    EXPECT_TRUE(switcher->allOutLIne[0]->enabled());
}

}  // namespace
