#pragma once
// Turns SDL's keyboard, mouse, touch and game controller events into the input layer's keys,
// buttons and axes:
//   arrows and WASD         their keys; the input layer makes "Vertical" and "Horizontal" of them
//   space                   Key::Space, which the input layer also reads as "Jump" (handbrake)
//   escape                  the back key (Key::Escape) and "Cancel"; return is "Submit"
//   C, H, Q, T, R, P, M, 1-5, shift, tab    their keys
//   mouse                   position (from the bottom-left), buttons, motion, wheel; button 0
//                           is also "Fire1". Touches arrive as the mouse (SDL's own mapping).
//   game controller         left stick the axes, south button "Jump", start the back key
//   tilt                    Input::acceleration from the controller's left stick, else the
//                           steering keys, else the mouse's place across the window
#include <map>
#include <memory>

union SDL_Event;

namespace hb::engine {

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one event; the window's height turns SDL's top-left mouse rows into bottom-left.
    void handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // After the turn's events: pushes the combined axes and the tilt.
    void endEvents(int windowWidth);

private:
    void setKey(int scancode, bool down);
    void controllerButton(int button, bool down);

    // Steering keys held, for tilt without a controller.
    bool left_ = false, right_ = false;
    float stickX_ = 0, stickY_ = 0;
    float mouseX_ = -1;
    bool axesHeld_ = false;
    std::map<int, void*> controllers_;  // instance id -> SDL_GameController*
};

}  // namespace hb::engine
