// A player's pointer on the drawn widgets: it reaches what is shown on top, the way a finger
// on the phone would, and nothing hidden, locked or covered.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/WidgetLayout.h"
#include "engine/ui/WidgetPointer.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hb {
namespace {

using engine::World;

// The canvas is as big as the screen, so canvas units are pixels; y grows downward on screen.
class Pointer : public ::testing::Test {
protected:
    World world;
    GameObject& canvas = createObject("Canvas");
    engine::WidgetPointer pointer;

    void SetUp() override { canvas.addComponent<Canvas>(); }

    // A widget centred at screen point (x, y), `w` by `h`, under `parent`.
    GameObject& widget(const std::string& name, float x, float y, float w = 100, float h = 100,
                       GameObject* parent = nullptr) {
        auto& o = createObject(name);
        o.transform.setParent(&(parent ? *parent : canvas).transform, false);
        auto& rt = o.addComponent<RectTransform>();
        const Rect p = canvasRect(parent ? *parent : canvas);
        rt.anchoredPosition = {x - (p.x + p.width / 2), (p.y + p.height / 2) - y};
        rt.sizeDelta = {w, h};
        return o;
    }
    Button& button(const std::string& name, float x, float y, int& clicks) {
        auto& b = widget(name, x, y).addComponent<Button>();
        b.onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
    // A tap: down and up at the same point in one frame each.
    void tap(float x, float y) {
        pointer.update(engine::layOutWidgets(1280, 720), x, y, true, true, false);
        pointer.update(engine::layOutWidgets(1280, 720), x, y, false, false, true);
    }
};

TEST_F(Pointer, TapOnAButtonPressesItOnce) {
    int clicks = 0;
    button("Play", 640, 360, clicks);
    tap(640, 360);
    tap(100, 100);  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, LettingGoAwayFromTheButtonPressesNothing) {
    int clicks = 0;
    button("Play", 640, 360, clicks);
    pointer.update(engine::layOutWidgets(1280, 720), 640, 360, true, true, false);
    pointer.update(engine::layOutWidgets(1280, 720), 900, 360, false, false, true);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointer, TheLabelOnAButtonHandsTheTapToIt) {
    int clicks = 0;
    auto& b = button("Play", 640, 360, clicks);
    widget("Label", 640, 360, 80, 30, &b.gameObject()).addComponent<Text>().text = "Play";
    tap(640, 360);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, APanelOverAButtonKeepsTheTap) {
    int clicks = 0;
    button("Play", 640, 360, clicks);
    widget("PausePanel", 640, 360, 400, 400).addComponent<Image>();
    tap(640, 360);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointer, ALockedButtonTakesTheTapAndDoesNothing) {
    int behind = 0, locked = 0;
    button("Behind", 640, 360, behind);
    button("Locked", 640, 360, locked).interactable = false;
    tap(640, 360);
    EXPECT_EQ(behind + locked, 0);
}

TEST_F(Pointer, ASliderFollowsThePointerWhileHeld) {
    auto& slider = widget("Volume", 640, 360, 200, 20).addComponent<Slider>();
    pointer.update(engine::layOutWidgets(1280, 720), 590, 360, true, true, false);
    EXPECT_FLOAT_EQ(slider.value, 0.25f);
    pointer.update(engine::layOutWidgets(1280, 720), 1000, 300, false, true, false);  // off the bar: its end
    EXPECT_FLOAT_EQ(slider.value, 1);
    pointer.update(engine::layOutWidgets(1280, 720), 540, 360, false, false, true);
    pointer.update(engine::layOutWidgets(1280, 720), 640, 600, false, true, false);  // no longer held
    EXPECT_FLOAT_EQ(slider.value, 0);
}

TEST_F(Pointer, ADropDownOpensAndTakesTheRowTapped) {
    auto& list = widget("Quality", 640, 100, 200, 40).addComponent<Dropdown>();
    list.options = {"Low", "Medium", "High"};
    std::vector<int> picked;
    list.onValueChanged.addListener([&](const OpArg& v) { picked.push_back(std::get<int>(v)); });
    tap(640, 100);
    EXPECT_TRUE(list.expanded);
    tap(640, 100 + 20 + 40 + 20);  // the second row below the list
    EXPECT_FALSE(list.expanded);
    EXPECT_EQ(list.value, 1);
    EXPECT_EQ(picked, std::vector<int>{1});
}

TEST_F(Pointer, ATapElsewhereClosesAnOpenDropDown) {
    auto& list = widget("Sound", 640, 100, 200, 40).addComponent<Dropdown>();
    list.options = {"On", "Off"};
    tap(640, 100);
    tap(100, 600);
    EXPECT_FALSE(list.expanded);
    EXPECT_EQ(list.value, 0);
}

TEST_F(Pointer, OnlyThePageShownCanBeTapped) {
    auto& view = widget("Levels", 640, 360, 400, 200);
    std::vector<int> clicks(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto& page = widget("Page" + std::to_string(i), 640, 360, 400, 200, &view);
        auto& b = widget("Level", 640, 360, 100, 100, &page).addComponent<Button>();
        b.onClick.addListener([&clicks, i] { ++clicks[static_cast<std::size_t>(i)]; });
    }
    auto& pages = view.addComponent<PagedScrollView>();
    pages.startingPage = 1;
    world.frame(1.0f / 60.0f);
    tap(640, 360);  // page 1's button, in the middle
    tap(240, 360);  // where page 0's button lies, outside the view
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0}));
}

}  // namespace
}  // namespace hb
