// The bus stop bay: it takes the bus only inside one of its angle windows (strict bounds) and
// below its speed limit, once, and then hands the bus over to the door and the passengers.
#include "BusScene.h"

using namespace hb;
using namespace hb::test;

namespace {

// One bus stop at the origin; the bay has taken the bus's action camera.
struct OneStopWorld : BusWorld {
    parkManager* bay = nullptr;
    OneStopWorld() {
        bay = &stop("Stop", {0, 0, 0}, false);
        run(1.1f);
    }
};

class BusStop : public ::testing::Test, protected OneStopWorld {};

}  // namespace

TEST(BusStopWindows, AngleWindowsAndSpeedLimitAreStrict) {
    struct Case {
        float yaw;
        float speedMs;
        bool parks;
        bool reverse;
    };
    // The bay allows (0, 30) forward and (150, 180) in reverse, below 3.6 km/h (1 m/s).
    const Case cases[] = {
        {10, 0, true, false},
        {-20, 0.5f, true, false},
        {170, 0, true, true},
        {90, 0, false, false},
        {0, 0, false, false},       // equal to the lower bound of the forward window
        {10, 1, false, false},  // exactly at the speed limit
        {10, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " speed " << c.speedMs);
        OneStopWorld w;
        w.bay->busSpeed = 3.6f;
        w.standIn({0, 0, 0}, c.yaw, c.speedMs);
        w.frames(3);
        ASSERT_EQ(w.bay->park, c.parks);
        if (!c.parks) {
            EXPECT_TRUE(w.bus->canControl);
            EXPECT_FLOAT_EQ(w.controls->alpha, 1);
            continue;
        }
        EXPECT_EQ(w.bay->parkiReverse, c.reverse);
        EXPECT_EQ(w.bay->controller.tryGet(), w.bus);
        EXPECT_EQ(w.bus->brakeInput, 1);
        EXPECT_FALSE(w.bus->canControl);
        EXPECT_TRUE(w.bus->rigidbody()->isKinematic);
        EXPECT_FALSE(w.driveCam->activeSelf());
        EXPECT_TRUE(w.actionCam->activeSelf());
        EXPECT_EQ(w.gate->currentPoint.tryGet(), w.bay);
        EXPECT_FALSE(w.bay->getComponent<MeshRenderer>()->enabled());
        EXPECT_FALSE(w.bay->transform().getChild(0).gameObject().activeSelf());
        EXPECT_FLOAT_EQ(w.controls->alpha, 0);
        EXPECT_EQ(w.ways->allWayPoints[0]->activeSelf(), !c.reverse);
        EXPECT_EQ(w.ways->secondWayPoints[0]->activeSelf(), c.reverse);
        EXPECT_FALSE(w.gate->levelcompletee);
    }
}

TEST_F(BusStop, TooFastInsideParksOnceItSlowsBelowTheLimit) {
    standIn({0, 0, -3}, 10, 0);
    bus->rigidbody()->velocity = {0, 0, 2};  // 7.2 km/h, rolling through the bay
    frames(20);
    EXPECT_FALSE(bay->park);
    bus->rigidbody()->velocity = {0, 0, 1};  // 3.6 km/h
    frames(3);
    EXPECT_TRUE(bay->park);
}

TEST_F(BusStop, ASecondVehicleInAParkedBayChangesNothing) {
    standIn({0, 0, 0}, 10);
    frames(3);
    ASSERT_TRUE(bay->park);
    gate->currentPoint = nullptr;
    VehicleController& other = glidingVehicle("Other", {2, 0, 0}, 10, {1, 1, 1});
    frames(3);
    EXPECT_TRUE(other.canControl);
    EXPECT_FALSE(other.rigidbody()->isKinematic);
    EXPECT_EQ(gate->currentPoint.tryGet(), nullptr);
    EXPECT_EQ(bay->controller.tryGet(), &other);  // the last one reported, nothing more
}

TEST_F(BusStop, TheLastBayMarksTheLevelFinished) {
    bay->completeCheckPoint = true;
    standIn({0, 0, 0}, 170);
    frames(3);
    EXPECT_TRUE(bay->park);
    EXPECT_TRUE(gate->levelcompletee);
}

TEST_F(BusStop, OpeningTheDoorWithNobodyLeavingWritesDropOnce) {
    standIn({0, 0, 0}, 10);
    frames(3);
    finder->pressMe();
    frames(30);
    EXPECT_EQ(logCount("drop"), 1);
    EXPECT_TRUE(bay->leaveall);
}

TEST_F(BusStop, ColliderWithoutVehicleControllerIsIgnored) {
    GameObject& crate = object("Crate", nullptr, {0, 0, 0});
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>().useGravity = false;
    gate->open = true;
    frames(5);
    EXPECT_FALSE(bay->park);
    EXPECT_EQ(logCount("drop"), 0);
}
