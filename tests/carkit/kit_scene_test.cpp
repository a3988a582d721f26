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
#include "platform/Transform.h"

#include <cstdlib>

using namespace hb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class KitScene : public ::testing::Test {
protected:
    engine::World world;
    car* kit = nullptr;

    void SetUp() override {
        engine::InputFeed::reset();
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
        Log::clearCaptured();
        ASSERT_TRUE(world.loadSceneNow(world.sceneIndexOf("carKit")));
        seconds(1);
        kit = findObjectOfType<car>();
        ASSERT_NE(kit, nullptr);
    }
    void TearDown() override { engine::InputFeed::reset(); }
    void seconds(float s) {
        for (int f = 0; f < static_cast<int>(s * 60 + 0.5f); ++f) world.frame(kFrame);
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

TEST_F(KitScene, AHardTurnAtSpeedLaysSkidMarks) {
    engine::InputFeed::setAxis("Vertical", 1);
    seconds(3);
    engine::InputFeed::setAxis("Horizontal", 1);
    seconds(1.5f);
    EXPECT_FALSE(findObjectsOfType<destroyAfter>().empty());
}

}  // namespace
