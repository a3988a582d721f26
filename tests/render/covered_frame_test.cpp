// A widget hides the whole frame only when it is drawn as an opaque plain rectangle over all of
// it: then the world behind a menu's full-screen panel is not drawn at all.
#include <gtest/gtest.h>

#include "engine/ui/WidgetOverlay.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/WorldFixture.h"

namespace hb {
namespace {

using engine::ui::PlacedWidget;
using engine::ui::WidgetOverlay;

class CoveredFrame : public test::WorldFixture {};

TEST_F(CoveredFrame, OnlyAnOpaquePlainPictureOverTheWholeFrameHidesIt) {
    constexpr int kW = 1280, kH = 720;
    const Rect whole{0, 0, kW, kH};
    struct Case {
        const char* what;
        Rect rect, clip;
        float alpha;        // of the canvas groups above
        float colourAlpha;  // of the picture
        const char* sprite;
        float fill;
        bool button;
        bool hides;
    };
    const Case cases[] = {
        {"an opaque panel over everything", whole, whole, 1, 1, "", 1, false, true},
        {"larger than the frame", {-10, -10, kW + 20, kH + 20}, {-10, -10, kW + 20, kH + 20}, 1, 1, "", 1, false, true},
        {"a see-through panel", whole, whole, 1, 0.94f, "", 1, false, false},
        {"faded by its group", whole, whole, 0.5f, 1, "", 1, false, false},
        {"short of the right edge", {0, 0, kW - 1, kH}, whole, 1, 1, "", 1, false, false},
        {"clipped by a paged view", whole, {0, 0, kW, kH / 2}, 1, 1, "", 1, false, false},
        {"a picture file or shape", whole, whole, 1, 1, "circle", 1, false, false},
        {"half filled", whole, whole, 1, 1, "", 0.5f, false, false},
        {"a button (faded while locked)", whole, whole, 1, 1, "", 1, true, false},
    };
    for (const Case& c : cases) {
        GameObject& o = world.create(c.what);
        auto& image = o.addComponent<Image>();
        image.color = {0.1f, 0.1f, 0.1f, c.colourAlpha};
        image.sprite = c.sprite;
        image.fillAmount = c.fill;
        if (c.button) o.addComponent<Button>();
        const PlacedWidget placed{&o, c.rect, c.clip, c.alpha, 1};
        EXPECT_EQ(WidgetOverlay::hidesFrame(placed, kW, kH), c.hides) << c.what;
        image.setEnabled(false);
        EXPECT_FALSE(WidgetOverlay::hidesFrame(placed, kW, kH)) << c.what << ", switched off";
    }
}

}  // namespace
}  // namespace hb
