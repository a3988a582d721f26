// Widgets as a player and the game use them: presses and picks that must do nothing, drop-down
// bindings that fire once per change, and values that stay inside their range.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hb {
namespace {

using engine::World;

// A panel holding one widget, with the switches a scene can use to put it out of reach.
struct Reach {
    const char* name;
    bool parentActive;
    bool objectActive;
    bool componentEnabled;
    bool interactable;
    bool groupInteractable;
};

class OutOfReach : public ::testing::TestWithParam<Reach> {
protected:
    World world;
    GameObject& panel = createObject("Panel");
    GameObject& widget = createObject("Widget");

    void SetUp() override { widget.transform.setParent(&panel.transform); }

    template <class W>
    W& place() {
        auto& w = widget.addComponent<W>();
        panel.addComponent<CanvasGroup>().interactable = GetParam().groupInteractable;
        w.interactable = GetParam().interactable;
        w.setEnabled(GetParam().componentEnabled);
        widget.setActive(GetParam().objectActive);
        panel.setActive(GetParam().parentActive);
        return w;
    }
};

TEST_P(OutOfReach, ButtonIgnoresThePress) {
    auto& button = place<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    button.press();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.pressCount(), 0);
}

TEST_P(OutOfReach, DropdownIgnoresThePick) {
    auto& list = place<Dropdown>();
    list.options = {"On", "Off"};
    int changes = 0;
    list.onValueChanged.addListener([&] { ++changes; });
    list.press();
    list.select(1);
    EXPECT_FALSE(list.expanded);
    EXPECT_EQ(list.value, 0);
    EXPECT_EQ(changes, 0);
}

TEST_P(OutOfReach, SliderAndScrollbarIgnoreTheDrag) {
    auto& slider = place<Slider>();
    auto& bar = widget.addComponent<Scrollbar>();
    bar.interactable = GetParam().interactable;
    bar.setEnabled(GetParam().componentEnabled);
    slider.slide(0.7f);
    bar.slide(0.7f);
    EXPECT_EQ(slider.value, 0);
    EXPECT_EQ(bar.value, 0);
}

INSTANTIATE_TEST_SUITE_P(Widgets, OutOfReach,
                         ::testing::Values(Reach{"parentOff", false, true, true, true, true},
                                           Reach{"objectOff", true, false, true, true, true},
                                           Reach{"componentOff", true, true, false, true, true},
                                           Reach{"notInteractable", true, true, true, false, true},
                                           Reach{"lockedGroup", true, true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Widgets : public ::testing::Test {
protected:
    World world;
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    // An On/Off list as the settings screen has them, its choice shown on a caption (the Text
    // on the same object).
    static Dropdown& onOffList(const char* name) {
        auto& object = createObject(name);
        auto& caption = object.addComponent<Text>();
        auto& list = object.addComponent<Dropdown>();
        list.options = {"On", "Off"};
        list.captionText = Ref<Text>(&caption);
        return list;
    }
};

TEST_F(Widgets, UsableButtonRunsItsBindingsOncePerPress) {
    auto& button = createObject("Play").addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    button.press();
    button.press();
    EXPECT_EQ(clicks, 2);
}

// The settings screen's wiring: the change handler stores the index and sets the list again.
TEST_F(Widgets, DropdownSetFromItsOwnHandlerDoesNotFeedBack) {
    auto& list = onOffList("Sound");
    auto& caption = *list.getComponent<Text>();
    std::vector<int> seen;
    list.onValueChanged.addListener([&](const OpArg& v) {
        seen.push_back(std::get<int>(v));
        list.setValue(std::get<int>(v));  // as stored, read back
        list.setValue(0);                 // even a different value does not start a new round
    });
    list.press();
    list.select(1);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(list.value, 0);
    EXPECT_EQ(caption.text, "On");
}

TEST_F(Widgets, DropdownNotifiesOnlyOnAChange) {
    auto& list = createObject("Quality").addComponent<Dropdown>();
    list.options = {"Low", "Medium", "High"};
    int changes = 0;
    list.onValueChanged.addListener([&] { ++changes; });
    list.setValue(0);
    list.setValueWithoutNotify(2);
    list.setValue(2);
    EXPECT_EQ(changes, 0);
    list.setValue(7);  // kept inside the options
    EXPECT_EQ(list.value, 2);
    list.setValue(1);
    EXPECT_EQ(changes, 1);
}

// Code setting the shown option again tells nobody; a player picking it is still heard.
TEST_F(Widgets, DropdownTellsOfEveryPickOfAPlayer) {
    auto& list = createObject("Music").addComponent<Dropdown>();
    list.options = {"On", "Off"};
    std::vector<int> seen;
    list.onValueChanged.addListener([&](const OpArg& v) { seen.push_back(std::get<int>(v)); });
    list.setValueWithoutNotify(1);
    list.setValue(1);
    list.press();
    list.select(1);
    list.press();
    list.select(0);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    EXPECT_FALSE(list.expanded);
}

TEST_F(Widgets, DropdownPickOutsideTheOptionsIsReported) {
    auto& list = createObject("Difficulty").addComponent<Dropdown>();
    list.options = {"Easy", "Hard"};
    Log::clearCaptured();
    list.select(5);
    EXPECT_EQ(list.value, 0);
    EXPECT_TRUE(Log::contains("Dropdown on 'Difficulty' has no option 5 (2 options)"));
}

TEST_F(Widgets, CaptionFollowsAValueWrittenByCode) {
    auto& list = onOffList("Music");
    auto& caption = *list.getComponent<Text>();
    frames(1);
    EXPECT_EQ(caption.text, "On");
    list.value = 1;
    frames(1);
    EXPECT_EQ(caption.text, "Off");
}

TEST_F(Widgets, ValuesWrittenOutsideTheTrackStopAtItsEnds) {
    auto& object = createObject("Lever");
    auto& slider = object.addComponent<Slider>();
    auto& bar = object.addComponent<Scrollbar>();
    slider.value = 1.4f;
    bar.value = -0.3f;
    frames(1);
    EXPECT_EQ(slider.value, 1);
    EXPECT_EQ(bar.value, 0);
    std::vector<float> seen;
    slider.onValueChanged.addListener([&](const OpArg& v) { seen.push_back(std::get<float>(v)); });
    slider.slide(0.25f);
    slider.slide(0.25f);
    EXPECT_EQ(seen, std::vector<float>{0.25f});
}

}  // namespace
}  // namespace hb
