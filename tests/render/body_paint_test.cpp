// A vehicle's paint goes on its body alone: the livery picture takes the paint where it shows the
// body colour, in the same shade, and keeps its stripes and lettering.
#include <gtest/gtest.h>

#include "engine/render/BodyPaint.h"

namespace hb::engine {
namespace {

TEST(BodyPaint, TheLiveryTakesThePaintOnlyWhereItShowsTheBodyColour) {
    struct Texel {
        const char* what;
        std::array<std::uint8_t, 3> before, after;
    };
    // Painted lagoon teal (31, 143, 168) over a red livery (217, 65, 43).
    const Texel texels[] = {
        {"body colour", {217, 65, 43}, {31, 143, 168}},
        {"body colour in shade", {174, 52, 34}, {25, 114, 134}},
        {"white stripe", {242, 242, 242}, {242, 242, 242}},
        {"grey skirt", {190, 190, 190}, {190, 190, 190}},
        {"dark lettering", {40, 20, 18}, {40, 20, 18}},
        {"orange lamp surround", {230, 140, 20}, {230, 140, 20}},
    };
    ModelTexture livery;
    livery.height = 1;
    // The body colour covers most of the picture.
    for (int i = 0; i < 4; ++i) livery.rgba.insert(livery.rgba.end(), {217, 65, 43, 255});
    for (const Texel& t : texels) livery.rgba.insert(livery.rgba.end(), {t.before[0], t.before[1], t.before[2], 255});
    livery.width = static_cast<int>(livery.rgba.size() / 4);

    const ModelTexture painted = repaintLivery(livery, Vec3(31, 143, 168) / 255.0f);
    ASSERT_EQ(painted.rgba.size(), livery.rgba.size());
    for (std::size_t i = 0; i < std::size(texels); ++i) {
        const std::uint8_t* got = &painted.rgba[(4 + i) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], texels[i].after[static_cast<std::size_t>(c)], 3) << texels[i].what << ", channel " << c;
        EXPECT_EQ(got[3], 255) << texels[i].what;
    }
}

TEST(BodyPaint, OnlyTheBodyAndLiveryMaterialsArePaint) {
    for (const char* name : {"body_d9412b", "body"}) EXPECT_TRUE(isBodyPaintMaterial(name)) << name;
    for (const char* name : {"livery_livery_p1", "livery_livery_truck"}) EXPECT_TRUE(isLiveryMaterial(name)) << name;
    for (const char* name : {"glass", "tyre", "trim_f2f2f2", "black_trim", "headlamp", "seat_red", "rim", "chrome",
                             "sign_dest_city", "floor", "dash", "steel"}) {
        EXPECT_FALSE(isBodyPaintMaterial(name)) << name;
        EXPECT_FALSE(isLiveryMaterial(name)) << name;
    }
}

}  // namespace
}  // namespace hb::engine
