// The pieces that decide what a drawn pixel costs, checked without drawing: the tiling noise the
// ground and sky read, and the 3D picture's size at a drawing scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/render/FrameTarget.h"
#include "engine/render/Shaders.h"

using namespace hb::engine;

namespace {

constexpr int kSize = 64, kCells = 8;

int texel(const std::vector<std::uint8_t>& t, int x, int y, int channel) {
    return t[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(channel)];
}

}  // namespace

// The noise is smooth, tiles without a seam (the step across the wrap is no bigger than the
// steps inside), spans most of 0..255, and each channel is a noise of its own.
TEST(NoiseTexels, SmoothTilingAndIndependentChannels) {
    const std::vector<std::uint8_t> t = shaders::noiseTexels(kSize, kCells);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(kSize * kSize * 4));
    for (int c = 0; c < 4; ++c) {
        int lo = 255, hi = 0, inside = 0, across = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const int v = texel(t, x, y, c);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                const int right = texel(t, (x + 1) % kSize, y, c), below = texel(t, x, (y + 1) % kSize, c);
                const int step = std::max(std::abs(right - v), std::abs(below - v));
                if (x == kSize - 1 || y == kSize - 1) across = std::max(across, step);
                else inside = std::max(inside, step);
            }
        EXPECT_LT(lo, 70) << "channel " << c;
        EXPECT_GT(hi, 185) << "channel " << c;
        // Eight texels a cell: no step between neighbours is more than a fraction of the range.
        EXPECT_LT(inside, 60) << "channel " << c;
        EXPECT_LE(across, inside + 2) << "channel " << c << ": a seam at the wrap";
    }
    int differing = 0;
    for (int i = 0; i < kSize * kSize; ++i)
        if (std::abs(t[static_cast<std::size_t>(i) * 4] - t[static_cast<std::size_t>(i) * 4 + 1]) > 30) ++differing;
    EXPECT_GT(differing, kSize * kSize / 5) << "the red and green channels are the same noise";
    EXPECT_EQ(shaders::noiseTexels(kSize, kCells), t) << "the same every start";
}

TEST(NoiseTexels, NothingForAnEmptySizeOrLattice) {
    for (auto [size, cells] : {std::pair{0, 8}, {64, 0}, {-4, 8}, {64, -1}})
        EXPECT_TRUE(shaders::noiseTexels(size, cells).empty()) << size << " texels, " << cells << " cells";
}

// The sky's cloud picture tiles without a seam, has clear sky and thick cloud both (neither all
// one nor the other), and is the same every start; no size, no picture.
TEST(CloudTexels, TilingCoverWithClearSkyBetween) {
    constexpr int size = 128;
    const std::vector<std::uint8_t> t = shaders::cloudTexels(size);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(size * size));
    auto at = [&](int x, int y) { return static_cast<int>(t[static_cast<std::size_t>(y * size + x)]); };
    int clear = 0, thick = 0, inside = 0, across = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (at(x, y) == 0) ++clear;
            if (at(x, y) > 200) ++thick;
            const int step = std::max(std::abs(at((x + 1) % size, y) - at(x, y)), std::abs(at(x, (y + 1) % size) - at(x, y)));
            if (x == size - 1 || y == size - 1) across = std::max(across, step);
            else inside = std::max(inside, step);
        }
    EXPECT_GT(clear, size * size / 5) << "clear sky between the clouds";
    EXPECT_GT(thick, size * size / 50) << "some thick cloud";
    EXPECT_LT(clear + thick, size * size) << "soft edges between";
    EXPECT_LE(across, inside + 2) << "a seam at the wrap";
    EXPECT_EQ(shaders::cloudTexels(size), t);
    for (int none : {0, -3}) EXPECT_TRUE(shaders::cloudTexels(none).empty()) << none;
}

// Each texel of the next mipmap level is the rounded mean of its four, channel by channel; a
// picture that is not the size given, or has an odd side, has no next level.
TEST(NoiseTexels, HalvingAveragesFourTexelsAndRefusesAWrongSize) {
    // 2 x 2 RGBA: one texel of the half holds the four's means.
    const std::vector<std::uint8_t> quad = {0, 10, 255, 7, 100, 10, 255, 8, 200, 10, 0, 8, 255, 11, 0, 8};
    EXPECT_EQ(shaders::halveTexels(quad, 2), (std::vector<std::uint8_t>{139, 10, 128, 8}));
    const std::vector<std::uint8_t> noise = shaders::noiseTexels(kSize, kCells);
    const std::vector<std::uint8_t> half = shaders::halveTexels(noise, kSize);
    ASSERT_EQ(half.size(), noise.size() / 4);
    EXPECT_EQ(half[4], (noise[8] + noise[12] + noise[kSize * 4 + 8] + noise[kSize * 4 + 12] + 2) / 4);
    for (auto [texels, size] : {std::pair{quad, 4}, {quad, 1}, {std::vector<std::uint8_t>(9 * 4), 3}, {noise, 0}})
        EXPECT_TRUE(shaders::halveTexels(texels, size).empty()) << size;
}

// The 3D picture's side: the window's times the scale, never below a quarter of it nor above
// it, never below one pixel, and a scale that is no number draws the smallest picture.
TEST(FrameTarget, ScaledSideStaysBetweenAQuarterAndTheWindow) {
    struct Case {
        int side;
        float scale;
        int expected;
    };
    const Case cases[] = {
        {1280, 1.0f, 1280}, {1280, 0.7f, 896}, {720, 0.7f, 504}, {1280, 2.0f, 1280}, {1280, 0.1f, 320},
        {1280, 0.0f, 320},  {1280, -1.0f, 320}, {1280, std::numeric_limits<float>::quiet_NaN(), 320},
        {1, 0.5f, 1},       {3, 0.3f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameTarget::scaledSide(c.side, c.scale), c.expected) << c.side << " at " << c.scale;
}
