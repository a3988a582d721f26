// The vehicle controller on a small driving scene: throttle, brakes, steering, who may drive,
// the on-screen control modes, the overturn report and replays.
#include <gtest/gtest.h>

#include <algorithm>

#include "VehicleScene.h"

using namespace hb;
using namespace hb::test;

namespace {

// A truck made the active player vehicle, standing on flat ground.
struct DrivingScene {
    // Declared first so that it exists before the truck is created in it and outlives the other
    // members.
    engine::World world;
    PlayerInput input;
    TruckParts truck;
    DrivingScene() {
        ground(2000);
        truck = test::truck("Truck");
        // The player's input reaches only the active vehicle, so without this line the throttle
        // and steering set by the tests would do nothing.
        VehicleSettings::setActivePlayerVehicle(truck.controller);
        runSeconds(world, 1);  // settled on its springs
    }
    void run(float seconds) { runSeconds(world, seconds); }
    // Up to `kmh` at full throttle, then off the throttle.
    void speedUpTo(float kmh) {
        input.throttle(1);
        // The frame limit keeps a truck that never reaches the speed from hanging the test. The
        // function then returns without a failure, so the caller's own checks have to show it.
        for (int i = 0; i < 3000 && truck.controller->speed < kmh; ++i) world.frame(kFrame);
        input.throttle(0);
    }
    Vec3 position() const { return truck.root->transform.position(); }
};

}  // namespace

TEST(VehicleDriving, FullThrottleReachesTopSpeedForwardAndNoMore) {
    DrivingScene s;
    s.truck.controller->topSpeed = 60;
    s.input.throttle(1);
    s.run(15);
    EXPECT_NEAR(s.truck.controller->speed, 60, 1.5f);
    EXPECT_NEAR(forwardKmh(s.truck), s.truck.controller->speed, 0.5f);  // forward, not back
    // 15 s at a steady 60 km/h would cover 250 m, so 150 leaves room for the time spent speeding
    // up.
    EXPECT_GT(s.position().z, 150);
    s.run(5);
    EXPECT_LT(s.truck.controller->speed, 61.5f);
}

TEST(VehicleDriving, EachBrakeStopsItFromSpeed) {
    struct Case {
        const char* what;
        // A lambda without captures converts to a plain function pointer, so each case is handed
        // the scene it acts on.
        void (*apply)(DrivingScene&);
    };
    const Case cases[] = {
        {"game's brake input", [](DrivingScene& s) { s.truck.controller->brakeInput = 1; }},
        {"game's handbrake input", [](DrivingScene& s) { s.truck.controller->handbrakeInput = 1; }},
        {"player's handbrake button", [](DrivingScene& s) { s.input.handbrake(true); }},
        {"on-screen handbrake", [](DrivingScene&) { MobileControls::handbrakeHeld = true; }},
        {"pulling back on the stick", [](DrivingScene& s) { s.input.throttle(-1); }},
        {"on-screen brake pedal", [](DrivingScene&) { MobileControls::brakeHeld = true; }},
    };
    for (const Case& c : cases) {
        DrivingScene s;
        s.speedUpTo(50);
        c.apply(s);
        const float from = s.position().z;
        // The lowest speed and the place where it was reached are kept because pulling back or
        // holding the brake pedal goes on into reverse after the stop. The speed at the end and
        // the last position would then say nothing about the braking.
        float lowest = s.truck.controller->speed, stoppedAt = from;
        for (int i = 0; i < 8 * 60; ++i) {
            s.world.frame(kFrame);
            if (s.truck.controller->speed < lowest) {
                lowest = s.truck.controller->speed;
                stoppedAt = s.position().z;
            }
            // Speed is a magnitude, so it must not drop below zero even in the cases that end up
            // backing away.
            EXPECT_GE(s.truck.controller->speed, 0) << c.what;
        }
        EXPECT_LT(lowest, 0.5f) << c.what;
        // Braking from 50 km/h takes some road, but not much.
        EXPECT_GT(stoppedAt - from, 5) << c.what;
        // From 50 km/h, or 13.9 m/s, stopping in 60 m takes a mean of about 1.6 m/s², and stopping
        // in 5 m about 19. The two limits thus rule out both a feeble brake and a dead stop.
        EXPECT_LT(stoppedAt - from, 60) << c.what;
    }
}

TEST(VehicleDriving, BrakePedalHeldAtAStandstillBacksUp) {
    for (bool onScreen : {false, true}) {
        DrivingScene s;
        s.speedUpTo(30);
        if (onScreen) MobileControls::brakeHeld = true;
        else s.input.throttle(-1);
        // Long enough to brake from 30 km/h to a standstill and then gather speed backwards with
        // the same pedal still held.
        s.run(8);
        EXPECT_EQ(s.truck.controller->direction, -1) << onScreen;
        EXPECT_LT(forwardKmh(s.truck), -10) << onScreen;
    }
}

// The on-screen gear lever, once moved, sets the gear GAS drives in; BRAKE then only brakes and
// never backs up. Not moved, the pedals work as without it.
TEST(VehicleDriving, GearLeverChoosesTheGearTheGasPedalDrivesIn) {
    struct Case {
        const char* what;
        int lever;  // MobileControls::gearLever
        bool gas, brake;
        float fromKmh;        // speed forward before the pedal is held
        int direction;        // gear after 5 s
        // The sign tells forward from backward, so 200 and -200 are only loose outer ends. A range
        // from -0.5 to 0.5 means standing still.
        float kmhAtLeast, kmhAtMost;  // signed along the heading after 5 s
    };
    const Case cases[] = {
        {"lever at D, gas", 1, true, false, 0, 1, 10, 200},
        {"lever at R, gas", -1, true, false, 0, -1, -200, -5},
        {"lever at R, gas while rolling forward", -1, true, false, 30, -1, -200, -1},
        {"lever at R, brake", -1, false, true, 0, 1, -0.5f, 0.5f},
        {"lever at D, brake from speed", 1, false, true, 30, 1, -0.5f, 0.5f},
        {"lever not used, brake", 0, false, true, 0, -1, -200, -5},
    };
    for (const Case& c : cases) {
        DrivingScene s;
        // The run-up comes before the lever is moved, so the truck is rolling forward in the
        // forward gear when a lever at R takes effect.
        if (c.fromKmh > 0) s.speedUpTo(c.fromKmh);
        MobileControls::gearLever = c.lever;
        MobileControls::throttleHeld = c.gas;
        MobileControls::brakeHeld = c.brake;
        s.run(5);
        // With the lever at R and only the brake held the gear stays 1: the lever alone does not
        // change it, the gas pedal does.
        EXPECT_EQ(s.truck.controller->direction, c.direction) << c.what;
        EXPECT_GE(forwardKmh(s.truck), c.kmhAtLeast) << c.what;
        EXPECT_LE(forwardKmh(s.truck), c.kmhAtMost) << c.what;
        // These fields are static and not part of the scene, so they are put back by hand before
        // the next case.
        MobileControls::gearLever = 0;
        MobileControls::throttleHeld = MobileControls::brakeHeld = false;
    }
}

TEST(VehicleDriving, SpeedIsNeverNegativeBackingUp) {
    DrivingScene s;
    s.input.throttle(-1);
    s.run(4);
    EXPECT_EQ(s.truck.controller->direction, -1);
    EXPECT_LT(forwardKmh(s.truck), -10);
    // Backing up at -12 km/h along the heading has to read as a speed of 12.
    EXPECT_NEAR(s.truck.controller->speed, -forwardKmh(s.truck), 0.5f);
    EXPECT_LE(s.truck.controller->speed, s.truck.controller->maxReverseSpeed + 1);
}

TEST(VehicleDriving, HandbrakeHoldsItOnASlope) {
    struct Case {
        float handbrake;
        bool holds;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        engine::World world;
        PlayerInput input;
        const Quat slope = math::euler(10, 0, 0);  // falls away toward +z
        GameObject& hill = createObject("Hill");
        hill.transform.setRotation(slope);
        // The box is 1 m thick around its centre. Moving it half a metre down along its own tilted
        // axis puts the top face through the world's origin, from which the truck's place is
        // measured.
        hill.transform.setPosition(slope * Vec3(0, -0.5f, 0));
        hill.addComponent<BoxCollider>().size = {200, 1, 200};
        TruckParts t = truck("Truck", slope * Vec3(0, 0.62f, 0));
        t.root->transform.setRotation(slope);
        // No active player vehicle is set in this scene: the handbrake input is written straight
        // to the controller and has to work without one.
        t.controller->handbrakeInput = c.handbrake;
        // The truck settles on its springs first, so that this movement is not counted as
        // slipping.
        runSeconds(world, 1);
        const Vec3 start = t.root->transform.position();
        runSeconds(world, 5);
        const float moved = glm::distance(t.root->transform.position(), start);
        // The case without the handbrake shows that the slope is steep enough to move the truck,
        // which gives the holding case its meaning.
        if (c.holds) EXPECT_LT(moved, 0.01f) << "handbrake " << c.handbrake;
        else EXPECT_GT(moved, 2) << "handbrake " << c.handbrake;
    }
}

TEST(VehicleDriving, SteeringTurnsItTowardTheSideSteered) {
    struct Case {
        float steer;
        float side;  // +1 ends up to the right (+x), -1 to the left
    };
    for (const Case c : {Case{1, 1}, Case{-1, -1}, Case{0, 0}}) {
        DrivingScene s;
        s.input.throttle(0.6f);
        s.input.steer(c.steer);
        s.run(3);
        // Turns an angle from 0 to 360 into a signed one, so 340 reads as -20 and a left turn
        // comes out negative.
        const float yaw = math::deltaAngle(0, s.truck.root->transform.eulerAngles().y);
        if (c.side == 0) {
            EXPECT_NEAR(yaw, 0, 0.5f);
            EXPECT_NEAR(s.position().x, 0, 0.1f);
        } else {
            // Multiplying by the side lets one check serve both turns: a yaw of -35 with side -1
            // gives 35.
            EXPECT_GT(yaw * c.side, 20) << "steer " << c.steer;
            EXPECT_GT(s.position().x * c.side, 1) << "steer " << c.steer;
        }
    }
}

TEST(VehicleInput, PlayerInputMovesOnlyAVehicleThatMayBeDriven) {
    struct Case {
        const char* what;
        void (*setup)(DrivingScene&);
    };
    const Case cases[] = {
        {"can-control off", [](DrivingScene& s) { s.truck.controller->canControl = false; }},
        {"engine off", [](DrivingScene& s) { s.truck.controller->engineRunning = false; }},
        {"not the active player vehicle", [](DrivingScene&) { VehicleSettings::activePlayerVehicle.reset(); }},
    };
    for (const Case& c : cases) {
        DrivingScene s;
        c.setup(s);
        s.input.throttle(1);
        s.input.steer(1);
        // The pedal is held as well as the keyboard axis, so that neither way of giving throttle
        // gets round the block.
        MobileControls::throttleHeld = true;
        s.run(3);
        // Using the truck's own height in the second point cancels y, so sinking on the springs
        // does not count as moving.
        EXPECT_LT(glm::distance(s.position(), Vec3(0, s.position().y, 0)), 0.05f) << c.what;
        // Wheels could be driven without the truck having moved far, so the torque itself must be
        // zero too.
        for (WheelCollider* w : s.truck.wheels) EXPECT_EQ(w->motorTorque, 0) << c.what;
    }
}

TEST(VehicleInput, GameBrakesStillWorkWithControlTakenAway) {
    // A bus stop takes the controls and brakes the bus in one go.
    DrivingScene s;
    s.speedUpTo(40);
    // The throttle stays pressed through the whole stop. The brake set by the game must bring the
    // truck to rest although the player's input is shut out.
    s.input.throttle(1);  // the player keeps pressing
    s.truck.controller->canControl = false;
    s.truck.controller->brakeInput = 1;
    s.run(6);
    EXPECT_LT(s.truck.controller->speed, 0.5f);
}

TEST(VehicleInput, ActivePlayerVehicleSwitchLeavesTheOldOneWithoutInput) {
    engine::World world;
    PlayerInput input;
    ground(2000);
    TruckParts a = truck("TruckA", {-10, 0.6f, 0});
    TruckParts b = truck("TruckB", {10, 0.6f, 0});
    VehicleSettings::setActivePlayerVehicle(a.controller);
    input.throttle(1);
    runSeconds(world, 2);
    EXPECT_GT(a.controller->speed, 10);
    EXPECT_LT(b.controller->speed, 0.1f);
    VehicleSettings::setActivePlayerVehicle(b.controller);
    // A single frame has to be enough to hand the input over: the old vehicle's throttle drops to
    // 0 and the new one's rises to 1 together.
    world.frame(kFrame);
    EXPECT_EQ(a.controller->throttleInput, 0);
    EXPECT_EQ(b.controller->throttleInput, 1);
    for (WheelCollider* w : a.wheels) {
        // The time runs on inside the loop, so the wheels are read one after another over 0.4 s
        // and the torque must stay at zero, not just touch it.
        runSeconds(world, 0.1f);
        EXPECT_EQ(w->motorTorque, 0);
    }
}

TEST(VehicleInput, ControlModeChoosesWhichOnScreenControlSteers) {
    struct Case {
        MobileControlMode mode;
        void (*hold)();
        // The expected steering input, from -1 for left to 1 for right. A wheel angle of 90 gives
        // 0.5 and one of -400 is held at -1, while a tilt of -0.25 gives -0.5. A control that
        // belongs to another mode gives 0.
        float steer;
    };
    const Case cases[] = {
        {MobileControlMode::Buttons, [] { MobileControls::rightHeld = true; }, 1},
        {MobileControlMode::Buttons, [] { MobileControls::leftHeld = true; }, -1},
        {MobileControlMode::Buttons, [] { MobileControls::steeringWheelAngle = 90; }, 0},
        {MobileControlMode::Buttons, [] { engine::InputFeed::setAcceleration({0.5f, -1, 0}); }, 0},
        {MobileControlMode::SteeringWheel, [] { MobileControls::steeringWheelAngle = 90; }, 0.5f},
        {MobileControlMode::SteeringWheel, [] { MobileControls::steeringWheelAngle = -400; }, -1},
        {MobileControlMode::SteeringWheel, [] { MobileControls::rightHeld = true; }, 0},
        {MobileControlMode::Tilt, [] { engine::InputFeed::setAcceleration({-0.25f, -1, 0}); }, -0.5f},
        {MobileControlMode::Tilt, [] { MobileControls::leftHeld = true; }, 0},
        // The keyboard steers in every mode.
        {MobileControlMode::Tilt, [] { engine::InputFeed::setAxis("Horizontal", 1); }, 1},
        {MobileControlMode::SteeringWheel, [] { engine::InputFeed::setAxis("Horizontal", -1); }, -1},
    };
    for (const Case& c : cases) {
        DrivingScene s;
        VehicleSettings::setControlMode(c.mode);
        c.hold();
        // Held in every case to show that the on-screen throttle works whichever control does the
        // steering.
        MobileControls::throttleHeld = true;
        s.run(0.5f);  // long enough for the wheels to turn all the way
        EXPECT_FLOAT_EQ(s.truck.controller->steerInput, c.steer) << static_cast<int>(c.mode);
        EXPECT_EQ(s.truck.controller->throttleInput, 1) << static_cast<int>(c.mode);
    }
}

// Steering turns at a driver's pace whatever asks for it, comes back straight when let go, and
// turns the wheels less at speed.
TEST(VehicleInput, SteeringTakesTimeComesBackToTheCentreAndLocksLessAtSpeed) {
    DrivingScene s;
    VehicleSettings::setControlMode(MobileControlMode::Buttons);
    MobileControls::rightHeld = true;
    s.world.frame(kFrame);
    const float firstFrame = s.truck.controller->steerInput;
    // After one frame the steering must have begun to move but still be below a fifth of its way,
    // which an input copied straight through would fail.
    EXPECT_GT(firstFrame, 0);
    EXPECT_LT(firstFrame, 0.2f);
    s.run(0.5f);
    EXPECT_FLOAT_EQ(s.truck.controller->steerInput, 1);
    float standingAngle = 0;
    // Calling the controller's step directly brings the wheel angles in line with the steering
    // input of this moment before they are read.
    s.truck.controller->fixedUpdate();
    for (auto& w : s.truck.controller->wheels)
        if (w.steer) standingAngle = w.collider->steerAngle;
    MobileControls::rightHeld = false;
    s.run(0.5f);
    // The steering has to be centred again before the run-up, or the truck would gather speed in a
    // curve.
    EXPECT_FLOAT_EQ(s.truck.controller->steerInput, 0);

    s.speedUpTo(60);
    MobileControls::rightHeld = true;
    s.run(0.4f);
    s.truck.controller->fixedUpdate();
    // At about 60 km/h the wheels may turn less than 80 percent as far as at a standstill: if they
    // stood at 30 degrees there, they must stay under 24 here.
    for (auto& w : s.truck.controller->wheels)
        if (w.steer) EXPECT_LT(w.collider->steerAngle, standingAngle * 0.8f);
    MobileControls::rightHeld = false;
}

TEST(VehicleInput, OnScreenButtonsAreHeldThroughTheirOperations) {
    DrivingScene s;
    // The component is not connected to the truck in any way here. What its operations hold
    // reaches the controller through the shared static fields.
    auto& controls = createObject("DriveCanvas").addComponent<MobileControls>();
    controls.holdThrottle(true);
    controls.holdRight(true);
    s.run(3);
    EXPECT_GT(forwardKmh(s.truck), 15);
    EXPECT_GT(s.position().x, 1);
    controls.holdThrottle(false);
    controls.holdRight(false);
    controls.holdHandbrake(true);
    s.run(6);
    EXPECT_LT(s.truck.controller->speed, 0.5f);
    // Gives the wheel an angle other than zero, so that releasing everything has something to put
    // back besides the handbrake still held from above.
    controls.setSteeringWheelAngle(45);
    controls.releaseAll();
    EXPECT_FALSE(MobileControls::handbrakeHeld);
    EXPECT_EQ(MobileControls::steeringWheelAngle, 0);
}

// ---- overturn report ----------------------------------------------------------------------

namespace {

// A truck held in the air at a roll angle, without gravity, so nothing but the report changes.
struct OverturnScene {
    // There is no ground and no active player vehicle in this scene, so the report has to come
    // from the truck's own tilt and speed.
    engine::World world;
    TruckParts truck;
    int overturned = 0, failed = 0;
    // -1 stands for not reported yet, which no game time can be mistaken for.
    float overturnedAt = -1, failedAt = -1;
    explicit OverturnScene(float roll, Vec3 velocity = {0, 0, 0}) {
        truck = test::truck("Truck", {0, 10, 0});
        truck.root->transform.setEulerAngles({0, 0, roll});
        truck.body->useGravity = false;
        truck.body->velocity = velocity;
        // The listeners keep the address of this scene and count into it, so it has to stay where
        // it was built and not be copied or moved.
        truck.controller->onOverturned.addListener([this] {
            ++overturned;
            overturnedAt = Time::time();
        });
        truck.controller->onLevelFailed.addListener([this] {
            ++failed;
            failedAt = Time::time();
        });
    }
};

}  // namespace

// The cases sit close to each limit: a roll between 60 and 300 degrees counts as lying over, and
// the speed has to be below 5 km/h. 1.3 m/s is 4.68 km/h and is reported, 1.4 m/s is 5.04 and is
// not.
TEST(VehicleOverturn, ReportsOnlyANearlyStillVehicleLyingOverForMoreThanThreeSeconds) {
    struct Case {
        float roll;
        Vec3 velocity;
        bool kinematic;
        bool reported;
    };
    const Case cases[] = {
        {90, {0, 0, 0}, false, true},      // on its side
        {180, {0, 0, 0}, false, true},     // on its roof
        {270, {0, 0, 0}, false, true},
        {60.5f, {0, 0, 0}, false, true},
        {299.5f, {0, 0, 0}, false, true},
        {59.5f, {0, 0, 0}, false, false},  // still on its wheels' side
        {300.5f, {0, 0, 0}, false, false},
        {0, {0, 0, 0}, false, false},
        {90, {0, 0, 1.3f}, false, true},   // 4.7 km/h
        {90, {0, 0, 1.4f}, false, false},  // 5.0 km/h: still sliding
        {90, {0, 0, 0}, true, false},      // frozen by the game
    };
    for (const Case& c : cases) {
        OverturnScene s(c.roll, c.velocity);
        s.truck.body->isKinematic = c.kinematic;
        // 2.9 s and then 0.3 s more bracket the three-second limit: nothing may be reported before
        // it, and at 3.2 s exactly one report is due.
        runSeconds(s.world, 2.9f);
        EXPECT_EQ(s.overturned, 0) << "roll " << c.roll;
        runSeconds(s.world, 0.3f);
        EXPECT_EQ(s.overturned, c.reported ? 1 : 0) << "roll " << c.roll << " v " << c.velocity.z;
    }
}

TEST(VehicleOverturn, LevelFailsThreeSecondsAfterTheReportAndTheCountStartsAgain) {
    OverturnScene s(90);
    runSeconds(s.world, 3.5f);
    ASSERT_EQ(s.overturned, 1);
    EXPECT_NEAR(s.overturnedAt, 3.0f, 0.05f);
    EXPECT_EQ(s.failed, 0);
    // The count went back to zero with the report at 3 s, so at 3.5 s it holds only about half a
    // second.
    EXPECT_LT(s.truck.controller->overturnTime, 0.55f);
    // This brings the time to 5.9 s, just short of the failure due at 6, and the next 0.2 s goes
    // past it.
    runSeconds(s.world, 2.4f);
    EXPECT_EQ(s.failed, 0);
    runSeconds(s.world, 0.2f);
    EXPECT_EQ(s.failed, 1);
    EXPECT_NEAR(s.failedAt - 3.0f, 3.0f, 0.05f);
    // Still lying there: reported again, 3 s after the first report.
    EXPECT_EQ(s.overturned, 2);
    EXPECT_NEAR(s.overturnedAt, 6.0f, 0.05f);
}

TEST(VehicleOverturn, UprightSpellsDoNotClearTheCount) {
    OverturnScene s(90);
    runSeconds(s.world, 2);
    s.truck.root->transform.setEulerAngles({0, 0, 0});
    runSeconds(s.world, 5);
    EXPECT_EQ(s.overturned, 0);
    // The five upright seconds neither add to the count nor clear it, so it still stands at 2.
    EXPECT_NEAR(s.truck.controller->overturnTime, 2, 0.05f);
    s.truck.root->transform.setEulerAngles({0, 0, 180});
    // The 2 s kept from before and 1.1 s on the roof make 3.1, just over the limit. Counted from
    // zero, this spell alone would be too short.
    runSeconds(s.world, 1.1f);
    EXPECT_EQ(s.overturned, 1);
}

TEST(VehicleOverturn, AutomaticResetOffReportsNothing) {
    OverturnScene s(90);
    VehicleSettings::autoReset = false;
    runSeconds(s.world, 10);
    EXPECT_EQ(s.overturned, 0);
    EXPECT_EQ(s.failed, 0);
    // The count itself must stand still, not only the report, even though the truck lay on its
    // side for 10 s.
    EXPECT_EQ(s.truck.controller->overturnTime, 0);
}

TEST(VehicleOverturn, PausedGameCountsNothing) {
    OverturnScene s(90);
    runSeconds(s.world, 2);
    // At a time scale of zero the frames go on but game time does not, so the count stays at the 2
    // s reached before.
    Time::setTimeScale(0);
    runSeconds(s.world, 5);
    EXPECT_EQ(s.overturned, 0);
    // Running again, 1.1 s more brings the count to 3.1 s and the report comes. It also puts the
    // shared time scale back to normal.
    Time::setTimeScale(1);
    runSeconds(s.world, 1.1f);
    EXPECT_EQ(s.overturned, 1);
}

// ---- replays ------------------------------------------------------------------------------

TEST(VehicleReplay, SameInputsGiveTheSamePoseToTheLastBit) {
    struct Pose {
        Vec3 position;
        Quat rotation;
        float speed;
    };
    // Each call builds its own world, truck and crates and gives back the pose by value, so
    // nothing of the first run is left for the second to start from.
    auto drive = [] {
        DrivingScene s;
        // A few boxes to bump into on the way.
        for (int i = 0; i < 5; ++i) box("Crate" + std::to_string(i), {-3.0f + i * 1.5f, 0.5f, 25}, {1, 1, 1}, 50);
        s.input.throttle(1);
        s.run(3);
        // Steering both ways, changing the throttle and braking after the crates bring tyres,
        // contacts and springs into the result, where a small difference between the runs would
        // grow.
        s.input.steer(-0.7f);
        s.run(2);
        s.input.throttle(0.4f);
        s.input.steer(1);
        s.run(3);
        s.input.throttle(0);
        s.truck.controller->brakeInput = 1;
        s.run(2);
        return Pose{s.position(), s.truck.root->transform.rotation(), s.truck.controller->speed};
    };
    const Pose first = drive();
    const Pose second = drive();
    // Makes sure that the truck really drove somewhere, as two trucks that never moved would match
    // as well.
    EXPECT_GT(glm::length(first.position), 20);
    // The values are compared without a tolerance, so even a difference in the last bit of one
    // number fails.
    EXPECT_EQ(first.position, second.position);
    EXPECT_EQ(first.rotation, second.rotation);
    EXPECT_EQ(first.speed, second.speed);
}

TEST(VehicleDriving, FrozenByTheGameItStandsStillAndDrivesOnWhenReleased) {
    // A bus stop or a door freezes the bus (kinematic) while the player may still hold the throttle.
    DrivingScene s;
    s.speedUpTo(30);
    s.input.throttle(1);
    s.truck.body->isKinematic = true;
    // A short wait lets the freeze take hold before the position is noted. From there on it has to
    // stay exactly equal.
    s.run(0.1f);
    const Vec3 frozenAt = s.position();
    s.run(2);
    EXPECT_EQ(s.position(), frozenAt);
    // The truck was doing 30 km/h when it was frozen, and none of that may remain in the reported
    // speed.
    EXPECT_EQ(s.truck.controller->speed, 0);
    s.truck.body->isKinematic = false;
    // The throttle was never let go, so the truck has to drive off again without any new input.
    s.run(2);
    EXPECT_GT(s.position().z, frozenAt.z + 2);
    EXPECT_GT(forwardKmh(s.truck), 5);
}
