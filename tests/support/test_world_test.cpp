// The shared test world itself: its clock, its scene, and a relaunch that really starts over.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/TestWorld.h"

using namespace hb;
using hb::test::TestWorld;

namespace {

TEST(TestWorldClock, SecondsRunTheFramesOfTheFixedStep) {
    struct Case {
        float frameSeconds, seconds;
        std::uint64_t frames;
    };
    for (const Case c : {Case{1.0f / 60.0f, 1, 60}, Case{1.0f / 50.0f, 1, 50}, Case{1.0f / 60.0f, 0.5f, 30}}) {
        SCOPED_TRACE(c.frameSeconds);
        TestWorld t({.frameSeconds = c.frameSeconds});
        t.seconds(c.seconds);
        EXPECT_EQ(Time::frameCount(), c.frames);
        EXPECT_NEAR(Time::unscaledTime(), c.seconds, 1e-4);
    }
}

TEST(TestWorldScene, TheSceneAskedForIsOpenWithItsFirstFrameRun) {
    TestWorld t({.scene = "carKit"});
    EXPECT_EQ(SceneManager::activeSceneName(), "carKit");
    EXPECT_EQ(Time::frameCount(), 1u);
}

TEST(TestWorldScene, ASceneThatCannotBeOpenedStopsTheFixtureNamingIt) {
    try {
        TestWorld t({.scene = "noSuchScene"});
        FAIL() << "the world was made without its scene";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"noSuchScene\""), std::string::npos) << e.what();
    }
}

// After a relaunch the fixture's `world` is the new world, with an empty save, at frame 0.
TEST(TestWorldRelaunch, StartsOverInTheSameWorldReference) {
    TestWorld t;
    Prefs::setInt("LevelNumber", 4);
    t.frames(3);
    t.relaunch();
    EXPECT_EQ(&t.world, &engine::World::current());
    EXPECT_EQ(Prefs::getInt("LevelNumber"), 0);
    EXPECT_EQ(Time::frameCount(), 0u);
    t.frames(1);
    EXPECT_EQ(t.world.clock().frameCount, 1u);
}

}  // namespace
