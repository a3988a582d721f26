// The kit car's drive, brakes, steering lock and camera anchors.
#include <gtest/gtest.h>

#include "KitCar.h"
#include "platform/Log.h"
#include "support/WorldFixture.h"

using namespace hb;
using namespace hb::test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class KitCarTest : public test::WorldFixture {
protected:
    KitCar kit;
    // Must stay below kit: members are initialised in the order they are declared, and this one
    // reads kit.drive.
    car& c = *kit.drive;

    void SetUp() override { world.frame(kFrame); }  // start hooks run
    void axis(const char* name, float v) { engine::InputFeed::setAxis(name, v); }
};

TEST_F(KitCarTest, StartTakesCentreOfMassTintAndHidesTheOtherAnchors) {
    // The expected value is the local position that the kit gives its "COM" child.
    EXPECT_EQ(kit.body->getComponent<Rigidbody>()->centerOfMass, (Vec3{0, -0.3f, 0.1f}));
    EXPECT_TRUE(c.cams[0]->activeSelf());
    EXPECT_FALSE(c.cams[1]->activeSelf());
    EXPECT_FALSE(c.cams[2]->activeSelf());
    EXPECT_FALSE(c.hands->activeSelf());
    EXPECT_FLOAT_EQ(c.color.r, 1);
}

TEST_F(KitCarTest, DriveTorqueFollowsThrottleReverseLimitAndDrag) {
    struct Case {
        const char* what;
        float vertical, speed;
        bool fourWheelDrive;
        float rearTorque, frontTorque;
    };
    // Drag is Cdrag × speed²: 0.2 × 25² = 125, 0.2 × 20² = 80.
    const Case cases[] = {
        {"full throttle at rest", 1, 0, false, 1000, 0},
        {"reverse above 20 km/h gives drag only", -1, 25, false, -125, 0},
        {"reverse at 20 km/h drives backwards", -1, 20, false, -1080, 0},
        {"four-wheel drive drives the front too", 0.5f, 10, true, 480, 480},
    };
    for (const auto& k : cases) {
        // Cleared first, so that a front torque found by the checks was set during this case.
        c.WheelFrontLeft->motorTorque = c.WheelFrontRight->motorTorque = 0;
        c.fourWheelDrive = k.fourWheelDrive;
        c.speed = k.speed;
        c.Fdrag = c.Cdrag * k.speed * k.speed;
        axis("Vertical", k.vertical);
        world.frame(kFrame);  // lets the axis settle into this frame's input
        // The car's own hooks ran in that frame, so speed and drag are set again right before
        // control() reads them.
        c.speed = k.speed;
        c.Fdrag = c.Cdrag * k.speed * k.speed;
        c.control();
        EXPECT_NEAR(c.WheelRearLeft->motorTorque, k.rearTorque, 1e-3) << k.what;
        EXPECT_NEAR(c.WheelRearRight->motorTorque, k.rearTorque, 1e-3) << k.what;
        EXPECT_NEAR(c.WheelFrontLeft->motorTorque, k.frontTorque, 1e-3) << k.what;
    }
}

TEST_F(KitCarTest, TopSpeedIsWhereDragEatsTheWholeTorque) {
    // Torque is maxTorque - Cdrag × speed², which reaches zero at the square root of 1000 / 0.2 =
    // 5000.
    c.speed = std::sqrt(c.maxTorque / c.Cdrag);  // about 70.7 km/h
    c.Fdrag = c.Cdrag * c.speed * c.speed;
    axis("Vertical", 1);
    world.frame(kFrame);
    c.speed = std::sqrt(c.maxTorque / c.Cdrag);
    c.Fdrag = c.Cdrag * c.speed * c.speed;
    c.control();
    EXPECT_NEAR(c.torque, 0, 0.5);
}

TEST_F(KitCarTest, StandingOrHoldingJumpBrakesAndLightsTheBrakeLights) {
    struct Case {
        const char* what;
        float speed;
        bool jump;
        bool braked;
        float alpha;
    };
    // The limit for standing lies at 1 km/h and is exclusive: 0.9 brakes and 1.0 does not. Holding
    // Jump brakes at any of the speeds tried. The lights' alpha is 1 while braking and 0.5
    // otherwise.
    const Case cases[] = {
        {"rolling at 0.9 km/h counts as standing", 0.9f, false, true, 1},
        {"rolling at 1.0 km/h does not", 1.0f, false, false, 0.5f},
        {"holding Jump brakes at speed", 40, true, true, 1},
    };
    for (const auto& k : cases) {
        engine::InputFeed::setButton("Jump", k.jump);
        world.frame(kFrame);
        c.WheelFrontLeft->brakeTorque = 7;  // shows whether the front brakes were touched
        c.speed = k.speed;
        c.HandBrake();
        EXPECT_EQ(c.braked, k.braked) << k.what;
        EXPECT_FLOAT_EQ(c.color.a, k.alpha) << k.what;
        EXPECT_FLOAT_EQ(c.WheelRearLeft->brakeTorque, k.braked ? c.maxBrakeTorque : 0) << k.what;
        // Without four-wheel drive the front brakes are only ever released.
        EXPECT_FLOAT_EQ(c.WheelFrontLeft->brakeTorque, k.braked ? 7 : 0) << k.what;
    }
}

TEST_F(KitCarTest, BrakeLightsCarryTheBrakeStateEveryStep) {
    world.frame(kFrame);  // standing: the car brakes in its physics step
    // Looks at the second light's own material, which shows that the brake state gets beyond the
    // car's color field and past the first light.
    auto* renderer = c.backLights[1]->getComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(renderer->material.getColor("_TintColor").a, 1);
}

TEST_F(KitCarTest, SteeringLockShrinksWithSpeed) {
    struct Case {
        float speed, expectedAngle;
    };
    // The lock falls in a straight line from 32° at rest to 1° at 162 km/h and stays there. Half
    // way, at 81, it is 32 - 31 / 2 = 16.5.
    const Case cases[] = {{0, 32}, {81, 16.5f}, {162, 1}, {300, 1}};
    axis("Horizontal", 1);
    for (int f = 0; f < 30; ++f) world.frame(kFrame);  // the smoothed axis reaches full lock
    for (const auto& k : cases) {
        // Set after the frames and right before the call, so the car's own step cannot replace the
        // speed under test.
        c.speed = k.speed;
        c.SteerWheelControl();
        EXPECT_NEAR(c.WheelFrontLeft->steerAngle, k.expectedAngle, 0.01) << k.speed << " km/h";
        EXPECT_FLOAT_EQ(c.WheelFrontRight->steerAngle, c.WheelFrontLeft->steerAngle);
    }
}

TEST_F(KitCarTest, KeyCCyclesTheAnchorsAndShowsTheHandsInTheCockpit) {
    // The car starts on anchor 0, so the first press leads to 1, and the third wraps from 2 back
    // to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int press : expected) {
        engine::InputFeed::setKey(Key::C, true);
        world.frame(kFrame);
        // The key is released for a whole frame so that the next round counts as a new press and
        // not as one held key.
        engine::InputFeed::setKey(Key::C, false);
        world.frame(kFrame);
        EXPECT_EQ(c.i, press);
        for (int a = 0; a < 3; ++a) EXPECT_EQ(c.cams[a]->activeSelf(), a == press) << "anchor " << a;
        EXPECT_EQ(c.hands->activeSelf(), press == 1);
    }
    // In the cockpit the main camera rides on anchor 1 every frame.
    c.cams[1]->transform.localPosition = {0.3f, 1.1f, 0.2f};
    // The anchor was moved after the switch, so a camera placed only when the key was pressed
    // would now be in the wrong spot.
    world.frame(kFrame);
    EXPECT_NEAR(glm::length(kit.mainCamera->transform.position() - c.cams[1]->transform.position()), 0, 1e-4);
}

TEST_F(KitCarTest, WithoutAMainCameraTheCarSaysSoAndStillDrives) {
    destroy(*kit.mainCamera);
    world.frame(kFrame);
    // Cleared after a frame without the camera, so the message has to come from the frame below.
    Log::clearCaptured();
    axis("Vertical", 1);
    world.frame(kFrame);
    EXPECT_TRUE(Log::contains("please add a camera to the scene with tag 'MainCamera' "));
    EXPECT_GT(c.WheelRearLeft->motorTorque, 0);
}

TEST_F(KitCarTest, AnUncontrolledCarKeepsItsLastTorqueButStillPlacesItsWheels) {
    axis("Vertical", 1);
    world.frame(kFrame);
    const float last = c.WheelRearLeft->motorTorque;
    c.controlled = false;
    // The throttle is turned round while control is off; a car still listening would change its
    // torque within these five frames.
    axis("Vertical", -1);
    for (int f = 0; f < 5; ++f) world.frame(kFrame);
    EXPECT_FLOAT_EQ(c.WheelRearLeft->motorTorque, last);
    Vec3 p;
    Quat r;
    c.WheelFrontLeft->GetWorldPose(p, r);
    // The model must sit where its wheel collider reports the wheel, so placing the wheels does
    // not depend on control.
    EXPECT_NEAR(glm::length(c.wheelFL->transform.position() - p), 0, 1e-4);
}

}  // namespace
