// The quality level a fresh save starts on, from the frame times measured at each level: the
// highest that fits 60 frames a second with room to spare.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/World.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "platform/Quality.h"

namespace hb {
namespace {

TEST(QualityChoice, TheHighestLevelWhoseFrameFitsTheBudget) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> ms;  // Low, Medium, High, Ultra
        int level;
    };
    const Case cases[] = {
        {"every level fits", {4, 6, 9, 12}, 3},
        {"Ultra just over", {4, 6, 9, 12.6f}, 2},
        {"High exactly at the budget", {4, 6, 12.5f}, 2},
        {"only Low fits", {8, 14, 30}, 0},
        {"nothing fits: Low all the same", {20, 40}, 0},
        {"a faster level above a slow one counts", {5, 20, 10, 30}, 2},
        {"times that are no measure do not fit", {5, nan, -1, 0}, 0},
        {"more times than levels", {1, 1, 1, 1, 1, 1}, 3},
        {"nothing measured", {}, Quality::kUnmeasuredLevel},
    };
    for (const Case& c : cases) EXPECT_EQ(Quality::levelForFrameTimes(c.ms), c.level) << c.what;
}

TEST(QualityChoice, NothingIsMeasuredWithoutAWindow) {
    EXPECT_TRUE(Quality::measureFrameTimes().empty()) << "no world";
    engine::World world;
    EXPECT_TRUE(Quality::measureFrameTimes().empty()) << "nothing drawn";
    ASSERT_TRUE(world.system<engine::Renderer>().startOffscreen(64, 36));
    EXPECT_TRUE(Quality::measureFrameTimes().empty()) << "drawn off screen (a headless run)";
}

// A fresh save's measurement runs on the frames the player sees: the first frame is shown
// untouched, then each level gets one untimed frame and five timed ones, and the frames after
// it are drawn at the scene's level again. Drawn as a window would be, into a context of its own.
TEST(QualityChoice, MeasuredOnTheShownFramesAfterTheFirst) {
    struct Case {
        const char* what;
        float tooSlowMs;
        std::size_t levels;  // how many levels get timed
    };
    const Case cases[] = {
        {"every level fits", 1e9f, 4},
        {"the first level is already too slow", 0, 1},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::OffscreenContext context;
        std::string error;
        ASSERT_TRUE(context.create(error)) << error;
        auto& renderer = world.system<engine::Renderer>();
        ASSERT_TRUE(renderer.startInWindow(64, 36));
        renderer.applyQuality(1);
        const engine::QualityProfile* sceneQuality = &renderer.quality();
        int calls = 0;
        std::vector<float> measured;
        renderer.measureShownFrames(c.tooSlowMs, [&](const std::vector<float>& ms) {
            ++calls;
            measured = ms;
        });
        renderer.measureShownFrames(c.tooSlowMs, [&](const std::vector<float>&) { ADD_FAILURE() << "a second one"; });
        // The first frame, then an untimed and five timed frames a level.
        const int framesNeeded = 1 + 6 * static_cast<int>(c.levels);
        for (int frame = 1; frame <= framesNeeded; ++frame) {
            EXPECT_EQ(calls, 0) << c.what << ": done before frame " << frame;
            EXPECT_TRUE(renderer.measuringShownFrames()) << c.what;
            ASSERT_TRUE(renderer.draw());
            renderer.present();
            if (frame == 1) EXPECT_EQ(&renderer.quality(), sceneQuality) << c.what << ": the first frame is the scene's";
        }
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_FALSE(renderer.measuringShownFrames()) << c.what;
        ASSERT_EQ(measured.size(), c.levels) << c.what;
        for (float ms : measured) EXPECT_GT(ms, 0) << c.what;
        EXPECT_EQ(&renderer.quality(), sceneQuality) << c.what << ": drawn at the scene's level again";
        renderer.releaseGl();
    }
}

TEST(QualityChoice, NothingIsMeasuredOnFramesNoWindowShows) {
    engine::World world;
    ASSERT_TRUE(world.system<engine::Renderer>().startOffscreen(64, 36));
    int calls = 0;
    std::vector<float> measured{1};
    Quality::measureFrameTimesOnShownFrames([&](const std::vector<float>& ms) {
        ++calls;
        measured = ms;
    });
    EXPECT_EQ(calls, 1) << "answered at once";
    EXPECT_TRUE(measured.empty());
    EXPECT_FALSE(world.system<engine::Renderer>().measuringShownFrames());
}

}  // namespace
}  // namespace hb
