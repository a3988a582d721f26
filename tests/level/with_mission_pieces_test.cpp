// The level run with the mission pieces it reaches by name: the door controller that owns the
// driving controls, the holder of the current door controller, the bay whose completion sound
// plays, and the paged view whose pages turn on their own.
#include <vector>

#include "LevelFixture.h"
#include "effects/completionSound.h"
#include "level/ChangeMyScreen.h"
#include "level/GameManager.h"
#include "level/PlayerPositionManager.h"
#include "level/TruckSwitchManager.h"
#include "missions/busFinderIncomplete.h"
#include "missions/gateManager.h"
#include "missions/parkManager.h"
#include "platform/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

using namespace hb;

using namespace leveltest;

namespace {

// Runs level components beside the mission components they look up, and checks what passes between
// them: a door controller handed to the finder, a control canvas hidden and shown, a sound
// started, a page turned. Each test creates its objects between beginScene and openScene, so the
// references are in place when the scene starts, and then runs a frame before acting. Results are
// read from the receiving component, not from the one that was called.
class WithMissionPiecesTest : public LevelFixture {};

TEST_F(WithMissionPiecesTest, TheChosenVehiclesDoorControllerGoesToTheDoorButtons) {
    TruckSwitchManager::SELECTED_TRUCK = 1;
    beginScene();
    auto& switcher = object("Switcher").addComponent<TruckSwitchManager>();
    // The slots are listed in field order, so doors[k] belongs to the vehicle in slot k and the
    // chosen index can be compared directly.
    hb::Ref<hb::GameObject>* slots[] = {&switcher.p1, &switcher.p2, &switcher.p3, &switcher.p4, &switcher.p5};
    std::vector<hb::gateManager*> doors;
    for (auto* slot : slots) {
        hb::GameObject& v = object("Coach", false);
        v.addComponent<hb::VehicleController>();
        doors.push_back(&object("Door", true, &v).addComponent<hb::gateManager>());
        *slot = &v;
    }
    switcher.CarCam = &object("CarCam").addComponent<hb::VehicleCamera>();
    for (int k = 0; k < 3; ++k) switcher.allOutLIne.push_back(&object("Mode").addComponent<hb::Outline>());
    hb::GameObject& finderObject = object("BusFinder");
    auto& finder = finderObject.addComponent<hb::busFinderIncomplete>();
    switcher.mBusFinder = &finderObject;
    openScene();
    frames(1);
    // The selection counts from zero: SELECTED_TRUCK is 1, so the second vehicle, in p2, supplies
    // the door controller.
    EXPECT_EQ(finder.mGateManager.tryGet(), doors[1]);
    EXPECT_FALSE(logged("door buttons get no door controller"));
}

TEST_F(WithMissionPiecesTest, PanelsHideTheDrivingControlsAndResumeShowsThem) {
    PlayerPositionManager::currentLevel = 0;
    beginScene();
    auto& gm = object("GameManager").addComponent<GameManager>();
    // Each panel field gets an object of its own, so switching one panel cannot switch another.
    for (auto* field : {&gm.pauseMenu, &gm.levelFailedMenu, &gm.levelCompleteMenu, &gm.timesUp,
                        &gm.homeLoading, &gm.objectiveMenu, &gm.nextBtn, &gm.congo, &gm.environment})
        *field = &object("Panel");
    gm.mAudioSource = &gm.gameObject().addComponent<hb::AudioSource>();
    auto& door = object("Door").addComponent<hb::gateManager>();
    auto& controls = object("Controls").addComponent<hb::CanvasGroup>();
    // The controls are reached through the door controller, which holds the canvas; the game
    // manager itself is given no reference to it.
    door.controlCanvas = &controls;
    openScene();
    frames(1);
    gm.readForGame();
    gm.pauseGame();
    EXPECT_FLOAT_EQ(controls.alpha, 0);
    gm.resumeGame();
    EXPECT_FLOAT_EQ(controls.alpha, 1);
    gm.levelFailed();
    EXPECT_FLOAT_EQ(controls.alpha, 0);
    // Once the last stop has finished the level, a pause and resume keep them hidden.
    door.levelcompletee = true;
    // The first resume leaves the failed state, then a full pause and resume follows. With the
    // level marked complete, neither resume may bring the alpha back to 1.
    gm.resumeGame();
    gm.pauseGame();
    gm.resumeGame();
    EXPECT_FLOAT_EQ(controls.alpha, 0);
}

TEST_F(WithMissionPiecesTest, OnlyTheLevelsFinalBayPlaysTheCompletionSound) {
    for (bool finalBay : {false, true}) {
        // Each pass starts from a relaunched game, so a sound started in one pass cannot be
        // mistaken for the other's.
        relaunch();
        beginScene();
        hb::GameObject& bay = object("Bay");
        bay.addComponent<hb::parkManager>().completeCheckPoint = finalBay;
        auto& sound = bay.addComponent<completionSound>();
        auto& source = bay.addComponent<hb::AudioSource>();
        // With automatic play off, a playing source can only be the result of the completion call.
        source.playOnAwake = false;
        // Looping is switched on beforehand so that the later check proves the completion call
        // turns it off.
        source.loop = true;
        sound.audioSource = &source;
        sound.complete = hb::AudioClip::create("done", 22050, std::vector<float>(22050, 0.1f));
        openScene();
        frames(1);
        sound.iMcomplte();
        EXPECT_EQ(source.isPlaying(), finalBay);
        if (finalBay) {
            EXPECT_EQ(source.clip, sound.complete);
            EXPECT_FALSE(source.loop);
        }
    }
}

TEST_F(WithMissionPiecesTest, ThePagesTurnEveryFiveSecondsAndWrapAfterTheLimit) {
    beginScene();
    hb::GameObject& strip = object("Tips");
    auto& view = strip.addComponent<hb::PagedScrollView>();
    for (int k = 0; k < 3; ++k) object("Page", true, &strip);
    auto& turner = strip.addComponent<ChangeMyScreen>();
    // The limit is the highest page index, not the page count: with three pages, 2 is the last
    // one, and the next turn goes back to 0.
    turner.limit = 2;
    openScene();
    frames(1);
    std::vector<int> pages;
    for (int k = 0; k < 4; ++k) {
        seconds(5);
        pages.push_back(view.index);
    }
    // Four turns from page 0 give 1, 2, 0 and 1, so the wrap is crossed once and paging is seen to
    // continue after it.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(view.currentPage(), 1);
}

}  // namespace
