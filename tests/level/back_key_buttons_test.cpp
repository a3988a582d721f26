// The escape key in a level presses whichever of its buttons the player can see and press.
#include <gtest/gtest.h>

#include "engine/InputFeed.h"
#include "level/BackKeyButtons.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace hb;

namespace {

// A widget on the level's canvas: a picture at `position` of `size`, or the whole screen.
hb::GameObject& widget(const char* name, hb::GameObject& parent, hb::Vec2 position = {0, 0},
                       hb::Vec2 size = {0, 0}) {
    hb::GameObject& o = hb::createObject(name);
    o.transform.setParent(&parent.transform);
    auto& rect = o.addComponent<hb::RectTransform>();
    if (size == hb::Vec2{0, 0}) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
    } else {
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
    }
    o.addComponent<hb::Image>();
    return o;
}

// The level's screen as the gameplay scene lays it out: the driving controls with the pause
// button, then the objective panel, the pause panel with its resume button and a loading
// screen, each drawn over what comes before it.
struct LevelScreen : hb::test::TestWorld {
    hb::GameObject* canvas = nullptr;
    hb::CanvasGroup* driving = nullptr;
    hb::Button* pause = nullptr;
    hb::GameObject* objective = nullptr;
    hb::GameObject* pausePanel = nullptr;
    hb::Button* resume = nullptr;
    hb::GameObject* loading = nullptr;

    LevelScreen() {
        canvas = &hb::createObject("Canvas");
        canvas->addComponent<hb::Canvas>();
        hb::GameObject& controls = hb::createObject("DriveCanvas");
        controls.transform.setParent(&canvas->transform);
        controls.addComponent<hb::RectTransform>();
        controls.getComponent<hb::RectTransform>()->anchorMin = {0, 0};
        controls.getComponent<hb::RectTransform>()->anchorMax = {1, 1};
        controls.getComponent<hb::RectTransform>()->sizeDelta = {0, 0};
        driving = &controls.addComponent<hb::CanvasGroup>();
        pause = &widget("PauseButton", controls, {560, 300}, {80, 80}).addComponent<hb::Button>();
        objective = &widget("ObjectivePanel", *canvas);
        pausePanel = &widget("PausePanel", *canvas);
        resume = &widget("Resume", *pausePanel, {0, 90}, {300, 90}).addComponent<hb::Button>();
        loading = &widget("HomeLoading", *canvas);
        auto& keys = hb::createObject("Keys").addComponent<BackKeyButtons>();
        keys.buttons = {pause, resume};
        world.frame(1 / 60.0f);
    }

    void escape() {
        hb::engine::InputFeed::setKey(hb::Key::Escape, true);
        world.frame(1 / 60.0f);
        hb::engine::InputFeed::setKey(hb::Key::Escape, false);
        world.frame(1 / 60.0f);
    }
};

TEST(BackKey, PressesOnlyAButtonThePlayerCanSeeAndPress) {
    struct Case {
        const char* screen;
        bool objective, paused, loading, resultLocked;
        int pausePresses, resumePresses;
    };
    const Case cases[] = {
        {"driving: the pause button", false, false, false, false, 1, 0},
        {"objective panel over the pause button", true, false, false, false, 0, 0},
        {"paused: the panel's resume button", false, true, false, false, 0, 1},
        {"loading screen over the pause panel", false, true, true, false, 0, 0},
        {"loading screen over the driving controls", false, false, true, false, 0, 0},
        {"a panel whose buttons are locked", false, true, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        LevelScreen s;
        s.objective->setActive(c.objective);
        // Paused: the driving controls fade out and the pause panel comes up.
        s.driving->alpha = c.paused ? 0.0f : 1.0f;
        s.pausePanel->setActive(c.paused);
        s.loading->setActive(c.loading);
        s.resume->interactable = !c.resultLocked;
        s.world.frame(1 / 60.0f);
        s.escape();
        s.escape();
        EXPECT_EQ(s.pause->pressCount(), c.pausePresses * 2) << c.screen;
        EXPECT_EQ(s.resume->pressCount(), c.resumePresses * 2) << c.screen;
    }
}

}  // namespace
