// The path follower walks its object along waypoints at a speed the game can change.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PathFollower.h"

using namespace hb;

namespace {

constexpr float kFrame = 1.0f / 60;

// An L-shaped path: 10 m east, then 10 m north.
struct PathScene {
    engine::World world;
    GameObject& walker = createObject("SnowMan");
    PathFollower& path = walker.addComponent<PathFollower>();
    PathScene() {
        const Vec3 points[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        for (int i = 0; i < 3; ++i) {
            GameObject& p = createObject("Point" + std::to_string(i));
            p.transform.setPosition(points[i]);
            path.waypoints.push_back(Ref<GameObject>(&p));
        }
        path.speed = 5;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.frame(kFrame);
    }
    Vec3 at() const { return walker.transform.position(); }
    float yaw() const { return walker.transform.eulerAngles().y; }
};

void expectAt(const Vec3& got, const Vec3& want, const char* when) {
    EXPECT_NEAR(glm::distance(got, want), 0, 0.01f) << when << ": at " << got.x << "," << got.z;
}

}  // namespace

TEST(PathFollower, WalksThePathAtItsSpeedFacingTheWayItGoes) {
    for (bool loop : {false, true}) {
        PathScene s;
        s.path.loop = loop;
        s.run(1);
        expectAt(s.at(), {5, 0, 0}, "after 1 s");
        EXPECT_NEAR(s.yaw(), 90, 0.1f);
        s.run(2);  // round the corner within the frame's step
        expectAt(s.at(), {10, 0, 5}, "after 3 s");
        EXPECT_NEAR(math::deltaAngle(0, s.yaw()), 0, 0.1f);
        s.run(1);
        expectAt(s.at(), {10, 0, 10}, "after 4 s");
        s.run(2);
        if (loop) {
            // Heading back to the first point, along the diagonal.
            EXPECT_FALSE(s.path.finished);
            EXPECT_EQ(s.path.currentWaypoint, 0);
            expectAt(s.at(), Vec3(10, 0, 10) + glm::normalize(Vec3(-1, 0, -1)) * 10.0f, "looping");
            EXPECT_NEAR(s.yaw(), 225, 0.1f);
        } else {
            EXPECT_TRUE(s.path.finished);
            expectAt(s.at(), {10, 0, 10}, "stopped at the end");
        }
    }
}

TEST(PathFollower, SpeedChangedWhileItRunsTakesEffectAtOnce) {
    PathScene s;
    s.run(1);
    s.path.setSpeed(0);
    s.run(2);
    expectAt(s.at(), {5, 0, 0}, "halted");
    s.path.setSpeed(2.5f);
    s.run(2);
    expectAt(s.at(), {10, 0, 0}, "slower");
    s.path.speed = -3;  // nonsense speed: stands still
    s.run(1);
    expectAt(s.at(), {10, 0, 0}, "negative speed");
}

TEST(PathFollower, MissingWaypointIsSkippedWithOneWarning) {
    PathScene s;
    Log::clearCaptured();
    destroy(*findObject("Point1"));
    s.path.speed = 0;
    s.world.frame(kFrame);  // gone at the end of the frame
    s.path.speed = 5;
    s.run(2);
    // Straight from the first point toward the last one, 10 m at 5 m/s.
    expectAt(s.at(), glm::normalize(Vec3(10, 0, 10)) * 10.0f, "skipping");
    int warnings = 0;
    for (auto& line : Log::captured()) warnings += line.find("waypoint 1 is missing") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
