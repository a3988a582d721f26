// The canvas fitted to frames of other shapes than the reference: corners stay corners, the
// centre stays the centre, and a square stays square.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/CanvasLayout.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hb {
namespace {

// Each test puts widgets under a canvas, asks frameRect where one lands in a frame of a given
// pixel size, and checks its edges or centre. The fixture supplies the canvas and the widgets, and
// its test body runs once for each Frame listed, so expected values are worked out from the
// frame's own width and height. The last test compares the drawn rectangle with canvasRect
// instead.
struct Frame {
    const char* name;
    int width, height;
};

class CanvasFitted : public ::testing::TestWithParam<Frame> {
protected:
    engine::World world;
    // Made by world, so world has to be declared before it.
    GameObject& canvas = world.create("HUD");
    GameObject& widget(const char* name, Vec2 anchor, Vec2 position) {
        GameObject& o = world.create(name, &canvas);
        auto& rt = o.addComponent<RectTransform>();
        // With anchor and pivot at the same point, the position is the gap between that point of
        // the canvas and of the widget: {1, 0} with {-10, 10} sets the lower right corner ten
        // units in from both edges.
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = {100, 100};
        return o;
    }
    void SetUp() override { canvas.addComponent<Canvas>(); }
};

TEST_P(CanvasFitted, KeepsCornersCentreAndShapes) {
    const Frame f = GetParam();
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    float scale = 0;
    const Rect corner = engine::ui::frameRect(widget("Corner", {1, 0}, {-10, 10}), f.width, f.height, &scale);
    EXPECT_NEAR(corner.xMax(), w - 10 * scale, 0.01f);
    // Frame y runs down while anchor y runs up, so the widget's lower edge is yMax.
    EXPECT_NEAR(corner.yMax(), h - 10 * scale, 0.01f);
    EXPECT_NEAR(corner.width, corner.height, 0.01f);
    const Rect middle = engine::ui::frameRect(widget("Middle", {0.5f, 0.5f}, {0, 0}), f.width, f.height);
    EXPECT_NEAR(middle.x + middle.width / 2, w / 2, 0.01f);
    EXPECT_NEAR(middle.y + middle.height / 2, h / 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Frames, CanvasFitted,
                         ::testing::Values(Frame{"reference", 1280, 720}, Frame{"small", 640, 360},
                                           Frame{"wide", 2560, 720}, Frame{"tall", 720, 1280},
                                           Frame{"square", 800, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the reference shape the drawing puts a widget exactly where the game's layout says.
TEST(CanvasFit, MatchesTheLayoutAtTheReferenceShape) {
    engine::World world;
    GameObject& canvas = world.create("HUD");
    canvas.addComponent<Canvas>();
    GameObject& panel = world.create("Panel", &canvas);
    auto& rt = panel.addComponent<RectTransform>();
    rt.anchorMin = {0.1f, 0.2f};
    rt.anchorMax = {0.6f, 0.9f};
    rt.anchoredPosition = {15, -25};
    rt.sizeDelta = {-30, 10};
    const Rect layout = canvasRect(panel);
    // 1920 / 1280 and 1080 / 720 are both 1.5, so one factor serves position and size on both
    // axes.
    const Rect drawn = engine::ui::frameRect(panel, 1920, 1080);
    EXPECT_NEAR(drawn.x, layout.x * 1.5f, 0.01f);
    EXPECT_NEAR(drawn.y, layout.y * 1.5f, 0.01f);
    EXPECT_NEAR(drawn.width, layout.width * 1.5f, 0.01f);
    EXPECT_NEAR(drawn.height, layout.height * 1.5f, 0.01f);
}

}  // namespace
}  // namespace hb
