// The quality level a fresh save starts on, from the frame times measured at each level: the
// highest that fits 60 frames a second with room to spare.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/World.h"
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

}  // namespace
}  // namespace hb
