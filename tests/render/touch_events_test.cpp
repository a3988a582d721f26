// SDL's events from a touch screen reach the widgets once: a finger's own events press the
// button under it, and the mouse events SDL makes up for the same touch are not a second press.
// The mouse itself presses too, and a finger lifted off the button presses nothing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Pointers.h"
#include "engine/window/SdlInput.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace hb {
namespace {

constexpr int kW = 1280, kH = 720;

SDL_Event finger(Uint32 type, float u, float v) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = u;
    e.tfinger.y = v;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

class TouchEvents : public test::WorldFixture {
protected:
    engine::SdlInput input;
    Button* button = nullptr;

    TouchEvents() : WorldFixture({.drawWidth = kW, .drawHeight = kH}) {}
    void SetUp() override {
        GameObject& canvas = world.create("HUD");
        canvas.addComponent<Canvas>();
        GameObject& o = world.create("Start", &canvas);
        o.addComponent<RectTransform>().sizeDelta = {200, 100};  // the middle of the screen
        button = &o.addComponent<Button>();
        world.frame(1.0f / 60);
    }
    void feed(const SDL_Event& e) { input.handle(e, kW, kH); }
    void frame() {
        input.endEvents(kW);
        world.frame(1.0f / 60);
    }
};

TEST_F(TouchEvents, TapPressesOnceDespiteSdlsMouseCopy) {
    feed(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    feed(mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
    frame();
    feed(finger(SDL_FINGERUP, 0.5f, 0.5f));
    feed(mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_EQ(button->pressCount(), 1);
}

TEST_F(TouchEvents, MouseClickPresses) {
    feed(mouse(SDL_MOUSEBUTTONDOWN, 640, 360, 0));
    frame();
    feed(mouse(SDL_MOUSEBUTTONUP, 640, 360, 0));
    frame();
    EXPECT_EQ(button->pressCount(), 1);
}

TEST_F(TouchEvents, FingerLiftedElsewherePressesNothing) {
    feed(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    frame();
    feed(finger(SDL_FINGERMOTION, 0.9f, 0.9f));
    feed(finger(SDL_FINGERUP, 0.9f, 0.9f));
    frame();
    EXPECT_EQ(button->pressCount(), 0);
}

}  // namespace
}  // namespace hb
