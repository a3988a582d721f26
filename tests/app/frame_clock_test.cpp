// The window's clock on a made-up clock: real frame times are passed on within their bounds,
// and a script's fixed frames are held to real time without making up for slow ones.
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameClock.h"

namespace {

struct FakeTime {
    double now = 100;
    std::vector<double> sleeps;
    hb::app::FrameClock clock() {
        return hb::app::FrameClock([this] { return now; },
                                   [this](double s) {
                                       sleeps.push_back(s);
                                       now += s;
                                   });
    }
};

TEST(FrameClock, RealDeltaFollowsTheClockWithinItsBounds) {
    struct Case {
        double elapsed;
        float expected;
    };
    const Case cases[] = {
        {1.0 / 144.0, 1.0f / 144.0f},  // a fast display
        {0.05, 0.05f},                 // a slow machine
        {3.0, 0.1f},                   // a stall is not caught up
        {0.0, 1e-4f},                  // the clock did not move
    };
    for (const Case& c : cases) {
        FakeTime time;
        auto clock = time.clock();
        EXPECT_FLOAT_EQ(clock.realDelta(), 1.0f / 60.0f) << "the first frame";
        time.now += c.elapsed;
        EXPECT_FLOAT_EQ(clock.realDelta(), c.expected) << "after " << c.elapsed << " s";
    }
}

TEST(FrameClock, HoldToWaitsOutTheRestOfAFixedFrameOnly) {
    FakeTime time;
    auto clock = time.clock();
    clock.holdTo(1.0 / 60.0);  // the first frame has nothing to wait for
    EXPECT_TRUE(time.sleeps.empty());
    time.now += 0.005;  // a quick frame waits for the rest of its 60th
    clock.holdTo(1.0 / 60.0);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 60.0 - 0.005, 1e-9);
    time.now += 0.05;  // a slow frame is not waited for...
    clock.holdTo(1.0 / 60.0);
    EXPECT_EQ(time.sleeps.size(), 1u);
    time.now += 0.004;  // ...nor made up by hurrying the next one
    clock.holdTo(1.0 / 60.0);
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_NEAR(time.sleeps[1], 1.0 / 60.0 - 0.004, 1e-9);
}

}  // namespace
