// The automation's autopilot drives a truck to a point through its own inputs and stops there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VehicleScene.h"
#include "engine/vehicle/Autopilot.h"

using namespace hb;
using namespace hb::test;

namespace {

struct Trip {
    bool arrived = false;
    float seconds = 0;
    float missedBy = 0;
};

Trip driveTo(engine::World& world, TruckParts& t, Vec3 target, bool reverse) {
    engine::Autopilot pilot(*t.controller, reverse);
    Trip trip;
    for (int frame = 0; frame < 60 * 60 && !trip.arrived; ++frame) {
        trip.arrived = pilot.drive(target);
        if (!trip.arrived) world.frame(kFrame);
        trip.seconds = static_cast<float>(frame) * kFrame;
    }
    pilot.release();
    trip.missedBy = pilot.distanceTo(target);
    return trip;
}

// A truck with a trailer hitched, settled on open ground at the origin facing +z.
struct TrailerRig {
    engine::World world;
    PlayerInput input;
    GameObject& land = ground(2000);
    TruckParts truck = test::truck("Truck");
    TrailerParts trailer = test::trailer(truck);
    TrailerRig() { runSeconds(world, 1); }
};

}  // namespace

TEST(Autopilot, DrivesToAPointAndBacksUpToAnother) {
    struct Leg {
        Vec3 target;
        bool reverse;
        float atMost;  // seconds
    };
    const Leg legs[] = {
        {{0, 0, 60}, false, 25},   // straight ahead
        {{0, 0, 45}, true, 25},    // 15 m straight back
        {{12, 0, 100}, false, 25}, // ahead and off to the right
        {{9, 0, 85}, true, 30},    // back and to the left of the way
    };
    engine::World world;
    PlayerInput input;
    ground(2000);
    TruckParts t = truck("Truck");
    runSeconds(world, 1);
    for (const Leg& leg : legs) {
        const Trip trip = driveTo(world, t, leg.target, leg.reverse);
        EXPECT_TRUE(trip.arrived) << leg.target.x << "," << leg.target.z;
        EXPECT_LE(trip.missedBy, engine::Autopilot::kArriveDistance) << leg.target.z;
        EXPECT_LT(trip.seconds, leg.atMost) << leg.target.z;
        EXPECT_LT(t.controller->speed, engine::Autopilot::kStoppedKmh);
        EXPECT_FALSE(t.controller->hasInputOverride());
    }
}

TEST(Autopilot, BacksUpFacingTheWayItCame) {
    engine::World world;
    PlayerInput input;
    ground(2000);
    TruckParts t = truck("Truck");
    runSeconds(world, 1);
    const Trip trip = driveTo(world, t, {0, 0, -15}, true);
    EXPECT_TRUE(trip.arrived);
    // Backed straight: still facing +z, never turned round.
    EXPECT_NEAR(math::deltaAngle(0, t.root->transform.eulerAngles().y), 0, 3);
}

TEST(Autopilot, BacksATrailerWithoutJackknifing) {
    struct Case {
        Vec3 target;  // from a truck at the origin facing +z
    };
    for (const Case c : {Case{{0, 0, -15}}, Case{{1, 0, -15}}, Case{{-1, 0, -15}}}) {
        TrailerRig rig;
        float widest = 0;
        engine::Autopilot pilot(*rig.truck.controller, true);
        bool arrived = false;
        for (int frame = 0; frame < 60 * 60 && !arrived; ++frame) {
            arrived = pilot.drive(c.target);
            rig.world.frame(kFrame);
            const float hitch = math::deltaAngle(rig.trailer.root->transform.eulerAngles().y,
                                                 rig.truck.root->transform.eulerAngles().y);
            widest = std::max(widest, std::abs(hitch));
        }
        pilot.release();
        EXPECT_TRUE(arrived) << c.target.x;
        EXPECT_LT(widest, 25) << c.target.x;
    }
}

// A long reverse with a trailer ends at the target within the arrival distance, truck and
// trailer in line along the way they were backed (chasing the point alone left the rig at an
// angle with the truck about a metre to the side).
TEST(Autopilot, BacksATrailerLongWaysOntoItsTargetLinedUp) {
    for (const float side : {0.0f, 1.0f, -2.0f, 3.0f, -4.0f}) {
        TrailerRig rig;
        const Vec3 target{side, 0, -40};
        const Trip trip = driveTo(rig.world, rig.truck, target, true);
        EXPECT_TRUE(trip.arrived) << side;
        EXPECT_LE(trip.missedBy, engine::Autopilot::kArriveDistance) << side;
        const float truckYaw = rig.truck.root->transform.eulerAngles().y;
        EXPECT_LT(std::abs(math::deltaAngle(rig.trailer.root->transform.eulerAngles().y, truckYaw)), 2) << side;
        // Along the line from the start to the target.
        const float lineYaw = std::atan2(-side, 40.0f) * math::kRad2Deg;
        EXPECT_LT(std::abs(math::deltaAngle(lineYaw, truckYaw)), 2.5f) << side;
    }
}
