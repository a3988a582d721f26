// The escape key in a level presses whichever of its buttons is on screen.
#include <gtest/gtest.h>

#include "engine/InputFeed.h"
#include "engine/World.h"
#include "level/BackKeyButtons.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace {

TEST(BackKey, PressesTheFirstButtonAPlayerCouldPress) {
    hb::engine::World world;
    hb::engine::InputFeed::reset();
    hb::GameObject& pauseObject = hb::createObject("PauseButton");
    auto& pause = pauseObject.addComponent<hb::Button>();
    hb::GameObject& panel = hb::createObject("PausePanel");
    hb::GameObject& resumeObject = hb::createObject("Resume");
    resumeObject.transform.setParent(&panel.transform);
    auto& resume = resumeObject.addComponent<hb::Button>();
    auto& keys = hb::createObject("Keys").addComponent<BackKeyButtons>();
    keys.buttons = {&pause, &resume};
    world.frame(1 / 60.0f);
    auto escape = [&] {
        hb::engine::InputFeed::setKey(hb::Key::Escape, true);
        world.frame(1 / 60.0f);
        hb::engine::InputFeed::setKey(hb::Key::Escape, false);
        world.frame(1 / 60.0f);
    };
    // Driving: the pause button is on screen.
    escape();
    EXPECT_EQ(pause.pressCount(), 1);
    EXPECT_EQ(resume.pressCount(), 0);
    // Paused: the driving controls fade out, the panel's resume button answers.
    pauseObject.addComponent<hb::CanvasGroup>().alpha = 0;
    escape();
    EXPECT_EQ(resume.pressCount(), 1);
    // A result panel whose buttons are locked: nothing is pressed.
    resume.interactable = false;
    escape();
    EXPECT_EQ(pause.pressCount(), 1);
    EXPECT_EQ(resume.pressCount(), 1);
    hb::engine::InputFeed::reset();
}

}  // namespace
