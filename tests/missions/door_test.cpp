// The door controller: the door toggles at a stop, and after it closes the bus departs to
// the next objective, or finishes the level at the last stop with the controls kept hidden.
#include "BusScene.h"
#include "missions/openDoor.h"

using namespace hb;
using namespace hb::test;

namespace {

// The bus parked at a stop, waiting for the door.
struct ParkedWorld : BusWorld {
    parkManager* bay = nullptr;
    manController* waiting = nullptr;
    // `last` is handed to stop() and decides whether closing the door leads to the next objective
    // or to the end of the level.
    explicit ParkedWorld(bool last) {
        bay = &stop("Stop", {0, 0, 0}, last);
        // The passenger waits about 42 units from the stop, so it has a long walk ahead and is not
        // seated as soon as the door opens.
        waiting = &passenger("Waiting", {30, 0, 30}, 0, *bay);
        run(1.1f);
        // A yaw of 10 degrees lies inside the forward window of the bay, and the few frames after
        // it let the physics report the bus so that the bay parks it.
        standIn({0, 0, 0}, 10);
        frames(3);
    }
};

class Door : public ::testing::Test, protected ParkedWorld {
protected:
    Door() : ParkedWorld(false) {}
};

class LastStopDoor : public ::testing::Test, protected ParkedWorld {
protected:
    LastStopDoor() : ParkedWorld(true) {}
};

}  // namespace

TEST_F(Door, PressedTwiceOpensThenClosesAndDepartsTwoSecondsLater) {
    ASSERT_TRUE(bay->park);
    // Shown by hand first, so that finding it hidden after the press proves that the press hid it.
    doorButton->setActive(true);
    gate->press();
    EXPECT_TRUE(gate->open);
    EXPECT_TRUE(gate->door);
    EXPECT_FLOAT_EQ(controls->alpha, 0);
    EXPECT_EQ(waiting->myState, hb::state::walk);
    EXPECT_TRUE(bus->rigidbody()->isKinematic);
    EXPECT_TRUE(gate->backGateAnim->getBool("open"));
    EXPECT_FALSE(gate->backGateAnim->getBool("close"));
    EXPECT_EQ(gate->gateImage->sprite, "doorOpen");
    EXPECT_FALSE(doorButton->activeSelf());

    gate->press();
    EXPECT_FALSE(gate->open);
    EXPECT_FLOAT_EQ(controls->alpha, 1);
    EXPECT_FALSE(bus->rigidbody()->isKinematic);
    EXPECT_FALSE(gate->backGateAnim->getBool("open"));
    EXPECT_TRUE(gate->backGateAnim->getBool("close"));
    EXPECT_EQ(gate->gateImage->sprite, "doorClosed");
    // Closing the door frees the body and shows the controls at once, but steering comes back only
    // with the departure.
    EXPECT_FALSE(bus->canControl);

    // 1.9 s and then 2.1 s after closing bracket the 2 s delay: nothing has switched at the first
    // check, everything has at the second.
    run(1.9f);
    EXPECT_TRUE(actionCam->activeSelf());
    EXPECT_FALSE(bay->activeNext->activeSelf());
    run(0.2f);
    EXPECT_TRUE(driveCam->activeSelf());
    EXPECT_FALSE(actionCam->activeSelf());
    EXPECT_TRUE(bus->canControl);
    EXPECT_EQ(bus->brakeInput, 0);  // free to drive on
    EXPECT_TRUE(bay->activeNext->activeSelf());
    EXPECT_EQ(findObject("Stop"), nullptr);
    EXPECT_EQ(completions, 0);
}

// Each round builds its own world, because the departure at its end removes the stop.
TEST(DoorOpenedAgain, BeforeTheBusDepartsTheDepartureIsCalledOff) {
    // Reopening is tried in the same frame as the closing, halfway through the wait and just
    // before it runs out.
    for (const float reopenAfter : {0.0f, 1.0f, 1.9f}) {
        ParkedWorld w(false);
        w.gate->press();
        w.gate->press();
        w.run(reopenAfter);
        w.gate->press();  // opened again before the 2 s are over
        ASSERT_TRUE(w.gate->open);
        // Long enough to pass the moment of the first departure in each round. With 0 s it would
        // fall 2 s into this wait, with 1.9 s only 0.1 s into it, so a departure that was still
        // pending would show below.
        w.run(2.5f);
        EXPECT_TRUE(w.actionCam->activeSelf()) << reopenAfter;
        EXPECT_FALSE(w.driveCam->activeSelf()) << reopenAfter;
        EXPECT_NE(findObject("Stop"), nullptr) << reopenAfter;
        EXPECT_FALSE(w.bay->activeNext->activeSelf()) << reopenAfter;
        EXPECT_FALSE(w.bus->canControl) << reopenAfter;
        EXPECT_TRUE(w.bus->rigidbody()->isKinematic) << "still standing with the door open";
        // Closed for good: the bus departs 2 s later as usual.
        w.gate->press();
        // Counted from the latest closing, so the wait starts afresh and keeps nothing of the time
        // spent before the reopening.
        w.run(2.1f);
        EXPECT_TRUE(w.driveCam->activeSelf()) << reopenAfter;
        EXPECT_TRUE(w.bus->canControl) << reopenAfter;
        EXPECT_TRUE(w.bay->activeNext->activeSelf()) << reopenAfter;
        EXPECT_EQ(findObject("Stop"), nullptr) << reopenAfter;
    }
}

TEST_F(Door, DepartureRemovesExactlyOneMapMarker) {
    // Two markers with the clone suffix and one without: the departure may take one of the first
    // two, and must match the whole name to leave the third alone.
    object("MMButtonItem(Clone)");
    object("MMButtonItem(Clone)");
    object("MMButtonItem");
    gate->press();
    gate->press();
    run(2.1f);
    int clones = 0;
    for (GameObject* o : allObjects()) clones += o->name == "MMButtonItem(Clone)";
    EXPECT_EQ(clones, 1);
    EXPECT_NE(findObject("MMButtonItem"), nullptr);
}

TEST_F(Door, ButtonsPressTheDoorOfTheVehicleInUse) {
    auto& button = object("OpenDoor").addComponent<openDoor>();
    // The lever button and the finder act on the same door: the first press opens it and the
    // second, by the other route, closes it again.
    button.open();
    EXPECT_TRUE(gate->open);
    finder->pressMe();
    EXPECT_FALSE(gate->open);
}

TEST_F(LastStopDoor, FinishesTwoSecondsAfterDepartureWithTheControlsKeptHidden) {
    // The flag is set by parking in the last bay, before the door is touched. It is what makes
    // showControls leave the alpha at 0 further down.
    ASSERT_TRUE(gate->levelcompletee);
    gate->press();
    gate->press();
    // The level run hides and shows the controls on pause and resume in between.
    EXPECT_FLOAT_EQ(controls->alpha, 0);
    gate->hideControls();
    gate->showControls();
    EXPECT_FLOAT_EQ(controls->alpha, 0);
    // The departure itself runs as at other stops, with the camera back and the stop gone, but the
    // bus gets no control and no next objective appears.
    run(2.1f);
    EXPECT_TRUE(driveCam->activeSelf());
    EXPECT_EQ(findObject("Stop"), nullptr);
    EXPECT_FALSE(bus->canControl);
    EXPECT_FALSE(bay->activeNext->activeSelf());
    EXPECT_EQ(completions, 0);
    // The total since closing is now 3.9 s, and 4.1 s after the next run. The level therefore
    // completes 4 s after the door closes, 2 s after the departure.
    run(1.8f);
    EXPECT_EQ(completions, 0);
    run(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(controls->alpha, 0);
}

TEST(DoorController, PauseAndResumeHideAndShowTheControlsUntilTheLevelIsFinished) {
    BusWorld w;
    w.gate->hideControls();
    EXPECT_FLOAT_EQ(w.controls->alpha, 0);
    w.gate->showControls();
    EXPECT_FLOAT_EQ(w.controls->alpha, 1);
    // The same pair of calls gives alpha 1 before this flag is set and 0 after it.
    w.gate->levelcompletee = true;
    w.gate->hideControls();
    w.gate->showControls();
    EXPECT_FLOAT_EQ(w.controls->alpha, 0);
}

TEST(DoorController, ASecondDoorControllerRemovesItsOwnObject) {
    BusWorld w;
    // The controller of BusWorld already holds the instance, so the newcomer gives way with its
    // whole object and the instance stays as it was.
    object("OtherBus").addComponent<gateManager>();
    w.frames(1);
    EXPECT_EQ(findObject("OtherBus"), nullptr);
    EXPECT_EQ(gateManager::instance.tryGet(), w.gate);
}
