// What the wheels report, and a trailer on its hitch following the truck round a full turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VehicleScene.h"

using namespace hb;
using namespace hb::test;

namespace {

// 1500 kg times 9.81 over four wheels is about 3679 N. Equal shares hold because the centre of
// mass lies midway between the axles, which sit at z 1.5 and -1.5.
constexpr float kWeightPerWheel = 1500 * 9.81f / 4;

// Speed in m/s over the wheel's circumference gives turns per second, then per minute. At 20 km/h
// and radius 0.4 that is 5.56 / 2.51 = 2.21 turns a second, about 133 rpm.
float rpmAt(float kmh, float radius) { return kmh / 3.6f / (2 * 3.14159265f * radius) * 60; }

struct WheelScene {
    // The members are built in this order, so the world has to come first, before the ground and
    // truck. It is then also the last to go.
    engine::World world;
    PlayerInput input;
    GameObject& ground = test::ground(2000);
    TruckParts truck = test::truck("Truck");
    WheelScene() {
        VehicleSettings::setActivePlayerVehicle(truck.controller);
        runSeconds(world, 2);
    }
    WheelHit hit(int wheel) const {
        WheelHit h;
        // A function that returns a value cannot use ASSERT, so a wheel in the air records a
        // failure and the caller goes on with an empty hit.
        EXPECT_TRUE(truck.wheels[wheel]->GetGroundHit(h)) << "wheel " << wheel;
        return h;
    }
};

}  // namespace

TEST(WheelColliders, AtRestEachCarriesItsShareStillAndOnTheGround) {
    WheelScene s;
    for (int i = 0; i < 4; ++i) {
        WheelCollider& w = *s.truck.wheels[i];
        EXPECT_TRUE(w.isGrounded);
        EXPECT_NEAR(w.rpm, 0, 0.5f);
        const WheelHit h = s.hit(i);
        EXPECT_NEAR(h.force, kWeightPerWheel, kWeightPerWheel * 0.05f);
        EXPECT_NEAR(h.sidewaysSlip, 0, 0.01f);
        EXPECT_NEAR(h.point.y, 0, 1e-3f);
        EXPECT_NEAR(h.normal.y, 1, 1e-4f);
        // The contact has to be the ground's box, not one of the truck's own two boxes.
        EXPECT_EQ(h.collider, s.ground.getComponent<BoxCollider>());
        Vec3 p;
        Quat r;
        w.GetWorldPose(p, r);
        EXPECT_NEAR(p.y, w.radius, 0.01f);  // the visible wheel stands on the ground
        EXPECT_NEAR(p.x, w.transform().position().x, 1e-3f);
    }
}

TEST(WheelColliders, SpinFollowsTheSpeed) {
    WheelScene s;
    for (float kmh : {20.0f, 40.0f}) {
        // The top speed serves as the speed to hold: with full throttle the truck settles there.
        // The second pass goes on from 20 to 40 km/h in the same scene.
        s.truck.controller->topSpeed = kmh;
        s.input.throttle(1);
        runSeconds(s.world, 12);
        ASSERT_NEAR(s.truck.controller->speed, kmh, 1.5f);
        // The wheel may differ from pure rolling by 3 percent of the target rpm, about 4 rpm at 20
        // km/h and 8 at 40.
        for (WheelCollider* w : s.truck.wheels)
            EXPECT_NEAR(w->rpm, rpmAt(s.truck.controller->speed, w->radius), rpmAt(kmh, w->radius) * 0.03f) << kmh;
    }
}

TEST(WheelColliders, HardTurnLoadsTheOuterWheelsAndSlidesThemSideways) {
    WheelScene s;
    s.truck.controller->topSpeed = 40;
    s.input.throttle(1);
    runSeconds(s.world, 10);
    // The largest slip of any wheel on the straight is the base that the slip in the turn must
    // exceed by 0.1.
    float straightSlip = 0;
    for (int i = 0; i < 4; ++i) straightSlip = std::max(straightSlip, std::abs(s.hit(i).sidewaysSlip));
    s.input.steer(-1);  // hard left: the right-hand wheels are outside
    runSeconds(s.world, 1.5f);
    const WheelHit frontLeft = s.hit(0), frontRight = s.hit(1), rearLeft = s.hit(2), rearRight = s.hit(3);
    // An outer wheel must carry more than its resting share, over about 3826 N, as well as more
    // than the inner wheel on its axle.
    EXPECT_GT(frontRight.force, kWeightPerWheel * 1.04f);
    EXPECT_GT(rearRight.force, kWeightPerWheel * 1.04f);
    EXPECT_GT(frontRight.force, frontLeft.force * 1.15f);
    EXPECT_GT(rearRight.force, rearLeft.force * 1.15f);
    EXPECT_GT(std::abs(frontRight.sidewaysSlip), straightSlip + 0.1f);
    EXPECT_GT(std::abs(rearRight.sidewaysSlip), straightSlip + 0.1f);
}

// The same top-heavy truck in the same hard turn: only the wheels' roll influence differs, and
// it alone decides whether the grip's lever to the road tips the body onto its side.
TEST(WheelColliders, RollInfluenceDecidesWhetherAHardTurnTipsATopHeavyTruckOver) {
    struct Case {
        float rollInfluence;
        bool tipsOver;
    };
    for (const Case c : {Case{0.1f, false}, Case{1.0f, true}}) {
        WheelScene s;
        // Raises the centre of mass from 0.2 to 1.2 m above the truck's origin. The second after
        // it lets the springs settle again before the drive.
        s.truck.body->centerOfMass = {0, 1.2f, 0};
        for (WheelCollider* w : s.truck.wheels) w->rollInfluence = c.rollInfluence;
        runSeconds(s.world, 1);
        s.truck.controller->topSpeed = 45;
        s.input.throttle(1);
        runSeconds(s.world, 10);
        // A truck that turned in slowly would stay upright with either setting, so the speed is
        // made sure of first.
        ASSERT_GT(s.truck.controller->speed, 40) << c.rollInfluence;
        s.input.throttle(0);
        s.input.steer(-1);
        // The height is the cosine of the tilt: 0.5 is 60 degrees and 0.9 about 26. A lean between
        // the two fails both cases. Keeping the lowest value also catches a truck that tips and
        // then rolls on.
        float lowestUp = 1;  // the body's up axis, height of its tip: below 0.5 it lies over
        for (int i = 0; i < 240; ++i) {
            s.world.frame(kFrame);
            lowestUp = std::min(lowestUp, s.truck.root->transform.up().y);
        }
        if (c.tipsOver) EXPECT_LT(lowestUp, 0.5f) << c.rollInfluence;
        else EXPECT_GT(lowestUp, 0.9f) << c.rollInfluence;
    }
}

TEST(TrailerHitch, TrailerFollowsTheTruckRoundAFullTurnWithoutComingApart) {
    engine::World world;
    PlayerInput input;
    ground(2000);
    TruckParts t = truck("Truck");
    VehicleSettings::setActivePlayerVehicle(t.controller);
    // The same point seen from the truck: the trailer's origin starts 5.8 m back and its anchor is
    // 3.2 m ahead of that, which gives -2.6. It must change together with the numbers in
    // `trailer`.
    const Vec3 hitchOnTruck{0, 0.5f, -2.6f};

    GameObject& trailer = *test::trailer(t).root;
    auto& joint = *trailer.getComponent<ConfigurableJoint>();
    runSeconds(world, 1);

    input.throttle(0.6f);
    input.steer(1);
    float turned = 0, lastYaw = t.root->transform.eulerAngles().y, widestGap = 0, highest = 0;
    for (int frame = 0; frame < 60 * 60 && turned < 400; ++frame) {
        world.frame(kFrame);
        const float yaw = t.root->transform.eulerAngles().y;
        // Adding up the signed shortest steps carries the count past the wrap: from 359 to 1
        // degree adds 2, not -358. The 400 aimed at is a full turn and 40 degrees more.
        turned += math::deltaAngle(lastYaw, yaw);
        lastYaw = yaw;
        const Vec3 a = t.root->transform.transformPoint(hitchOnTruck);
        const Vec3 b = trailer.transform.transformPoint(joint.anchor);
        widestGap = std::max(widestGap, glm::distance(a, b));
        highest = std::max(highest, trailer.transform.position().y);
    }
    // Also fails when the loop ran out of frames before the turn was complete.
    EXPECT_GE(turned, 400);
    EXPECT_LT(widestGap, 0.05f);
    EXPECT_LT(highest, 1.0f);  // never lifted off
    const Vec3 up = trailer.transform.up();
    EXPECT_GT(up.y, 0.95f);    // still on its wheels
    // Behind the truck, at the hitch's length.
    const Vec3 back = trailer.transform.position() - t.root->transform.position();
    // In line, the origins are 2.6 + 3.2 = 5.8 m apart, and they come closer as the rig folds at
    // the pin. The 1 m allowed is used up at a fold of about 69 degrees.
    EXPECT_NEAR(glm::length(Vec3(back.x, 0, back.z)), 5.8f, 1.0f);
    EXPECT_LT(glm::dot(back, t.root->transform.forward()), 0);
}
