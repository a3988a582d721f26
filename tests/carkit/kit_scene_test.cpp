// The kit car's own scene, driven the way a player drives it.
#include <gtest/gtest.h>

#include "carkit/GearBox.h"
#include "carkit/car.h"
#include "carkit/destroyAfter.h"
#include "carkit/hands.h"
#include "engine/InputFeed.h"
#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Render.h"
#include "platform/Transform.h"
#include "support/WorldFixture.h"

#include <cmath>
#include <cstdlib>
#include <set>

using namespace hb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class KitScene : public test::WorldFixture {
protected:
    car* kit = nullptr;

    KitScene() : WorldFixture({.assetRoot = std::string(HAULBAY_SOURCE_DIR) + "/assets", .scene = "carKit"}) {}
    void SetUp() override {
        seconds(1);
        kit = findObjectOfType<car>();
        ASSERT_NE(kit, nullptr);
    }
    void press(Key k) {
        engine::InputFeed::setKey(k, true);
        world.frame(kFrame);
        engine::InputFeed::setKey(k, false);
        world.frame(kFrame);
    }
};

TEST(KitSceneFile, MatchesItsGenerator) {
    const std::string cmd = std::string("python3 ") + HAULBAY_SOURCE_DIR + "/tools/carkit/build.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run: python3 tools/carkit/build.py";
}

TEST_F(KitScene, LoadsWithoutComplaint) {
    for (const auto& line : Log::captured())
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_F(KitScene, ThrottleDrivesForwardThroughTheGearsAndTheBrakesStopIt) {
    const Vec3 start = kit->transform().position();
    engine::InputFeed::setAxis("Vertical", 1);
    seconds(4);
    EXPECT_GT(kit->transform().position().z, start.z + 15);
    EXPECT_GT(kit->speed, 30);
    auto* gears = findObjectOfType<GearBox>();
    EXPECT_GE(gears->currentGear, 1);
    EXPECT_GT(gears->currentPitch, 1);
    engine::InputFeed::setAxis("Vertical", 0);
    engine::InputFeed::setButton("Jump", true);
    seconds(5);
    EXPECT_LT(kit->speed, 1);
    EXPECT_TRUE(kit->braked);
}

TEST_F(KitScene, TheCockpitViewShowsHandsThatFollowTheWheel) {
    press(Key::C);
    ASSERT_EQ(kit->i, 1);
    auto* driver = findObjectOfType<hands>();
    ASSERT_NE(driver, nullptr);
    engine::InputFeed::setAxis("Horizontal", 1);
    engine::InputFeed::setAxis("Vertical", 0.3f);
    seconds(2);
    EXPECT_GT(kit->steerWheelAngle, 60);
    EXPECT_NEAR(driver->steerangle, std::min(kit->steerWheelAngle, 340.0f), 40);
}

// The dials' needles stand at zero at rest and sweep clockwise, as the driver sees them (a
// negative turn about the dashboard's forward axis), with the speed and the engine's revs.
TEST_F(KitScene, TheDialNeedlesSweepWithSpeedAndRevs) {
    GameObject* dashboard = findObject("Dashboard");
    ASSERT_NE(dashboard, nullptr);
    auto sweep = [&](const char* pointer) {
        GameObject* needle = findObject(pointer);
        EXPECT_NE(needle, nullptr) << pointer;
        if (!needle) return 0.0f;
        const Quat q = glm::inverse(dashboard->transform.rotation()) * needle->transform.rotation();
        EXPECT_LT(std::hypot(q.x, q.y), 1e-3f) << pointer << " turns about the dial's axis only";
        return glm::degrees(2 * std::atan2(q.z, q.w));
    };
    auto* gears = findObjectOfType<GearBox>();
    EXPECT_NEAR(sweep("/KitCar/Dashboard/SpeedNeedle/Needle"), 0, 0.5f);
    EXPECT_NEAR(sweep("/KitCar/Dashboard/RpmNeedle/Needle"), 0, 0.5f);
    engine::InputFeed::setAxis("Vertical", 1);
    seconds(3);
    ASSERT_GT(gears->speed, 20);
    EXPECT_NEAR(sweep("/KitCar/Dashboard/SpeedNeedle/Needle"), -0.9f * gears->speed, 2);
    EXPECT_NEAR(sweep("/KitCar/Dashboard/RpmNeedle/Needle"), -70 * (gears->currentPitch - 1), 2);
    EXPECT_LT(sweep("/KitCar/Dashboard/RpmNeedle/Needle"), -5);
}

// Pulling away lays marks of its own (the rear wheels spin up), so only pieces laid after the
// car is at speed count: a hard turn lays them, the same stretch driven straight does not.
TEST_F(KitScene, AHardTurnAtSpeedLaysSkidMarks) {
    struct Case {
        const char* what;
        float steer;
        bool marks;
    };
    for (Case c : {Case{"straight on", 0, false}, Case{"hard turn", 1, true}}) {
        SCOPED_TRACE(c.what);
        if (c.steer == 0) {
            engine::InputFeed::reset();
        } else {
            relaunch();  // the kit's scene afresh, in a new world
            SetUp();
        }
        engine::InputFeed::setAxis("Vertical", 1);
        seconds(3);
        ASSERT_GT(kit->speed, 35);
        std::set<const destroyAfter*> before;
        for (const destroyAfter* piece : findObjectsOfType<destroyAfter>()) before.insert(piece);
        engine::InputFeed::setAxis("Horizontal", c.steer);
        int laid = 0;
        for (int f = 0; f < 90; ++f) {
            seconds(1.0f / 60.0f);
            for (const destroyAfter* piece : findObjectsOfType<destroyAfter>())
                if (before.insert(piece).second) ++laid;
        }
        EXPECT_EQ(laid > 0, c.marks) << laid << " pieces laid";
    }
}

// The pieces of the strips the rear wheels lay pulling away lie on the asphalt, above its top,
// where the camera sees them.
TEST_F(KitScene, SkidMarksLieOnTheTrackSurface) {
    GameObject* track = findObject("Track");
    ASSERT_NE(track, nullptr);
    const float top = track->transform.position().y + track->transform.lossyScale().y * 0.5f;
    engine::InputFeed::setAxis("Vertical", 1);
    int pieces = 0;
    for (int f = 0; f < 60; ++f) {
        seconds(1.0f / 60.0f);
        for (MeshFilter* mark : findObjectsOfType<MeshFilter>()) {
            if (mark->gameObject().name != "Mark" || !mark->mesh) continue;
            ++pieces;
            for (const Vec3& v : mark->mesh->vertices) {
                EXPECT_GT(v.y, top + 0.004f) << "a corner at " << v.y << " under or in the asphalt";
                EXPECT_LT(v.y, top + 0.05f);
            }
        }
    }
    EXPECT_GT(pieces, 0);
}

// The cones stand in the car's way; driving into one pushes it aside.
TEST_F(KitScene, TheConesAreKnockedAside) {
    GameObject* cone = findObject("Cone2");
    ASSERT_NE(cone, nullptr);
    const Vec3 start = cone->transform.position();
    ASSERT_NEAR(start.x, kit->transform().position().x, 0.5f) << "the cone stands on the car's line";
    engine::InputFeed::setAxis("Vertical", 1);
    seconds(5);
    EXPECT_GT(glm::length(cone->transform.position() - start), 1.0f);
}

// The mouse moves in pixels: a short flick of 25 pixels turns the orbit view a little, not a
// quarter of the way round.
TEST_F(KitScene, TheOrbitCameraTurnsGentlyWithTheMouse) {
    GameObject* camera = findObject("Main Camera");
    ASSERT_NE(camera, nullptr);
    const float before = camera->transform.eulerAngles().y;
    engine::InputFeed::addMouseMotion(25, 0, 0);
    seconds(1);
    float turned = std::fabs(camera->transform.eulerAngles().y - before);
    if (turned > 180) turned = 360 - turned;
    EXPECT_GT(turned, 2);
    EXPECT_LT(turned, 15);
}

// No input while rolling backwards: the drag and the rolling slow the car, never push it on.
TEST_F(KitScene, RollingBackwardsWithoutInputSlowsDown) {
    auto* body = kit->getComponent<Rigidbody>();
    const Vec3 back = -kit->transform().forward() * (32 / 3.6f);
    body->velocity = back;
    seconds(0.1f);
    float last = kit->speed;
    EXPECT_GT(last, 25);
    for (int half = 0; half < 12; ++half) {
        seconds(0.5f);
        EXPECT_LE(kit->speed, last + 0.5f) << "after " << (half + 1) * 0.5f << " s";
        last = std::min(last, kit->speed);
    }
    EXPECT_LT(kit->speed, 25);
}

}  // namespace
