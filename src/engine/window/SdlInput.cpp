/*
 * Turns SDL events into the game's own input: keys, buttons and axes go to InputFeed, while
 * presses and moves on widgets go to the pointers. SdlDesktop::pumpEvents passes each polled event
 * to handle with the window's current size, then calls endEvents once. Most events are forwarded
 * at once, but the left stick, the left/right keys and the mouse's x are kept as state, and
 * endEvents makes the movement axes and the tilt from their last values. Losing focus or a
 * controller clears held state, since the matching releases may never arrive.
 */
#include "engine/window/SdlInput.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/InputFeed.h"
#include "engine/ui/Pointers.h"

namespace hb::engine {

namespace {

// Share of full deflection ignored around the stick's rest, about 4915 of 32767 raw counts.
constexpr float kStickDeadZone = 0.15f;

// Scancodes name positions on the keyboard, not letters, so W, A, S and D keep their places on any
// layout. A key not listed gives Key::None, which setKey drops.
Key keyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_C: return Key::C;
        case SDL_SCANCODE_H: return Key::H;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_T: return Key::T;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_M: return Key::M;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_1: return Key::Alpha1;
        case SDL_SCANCODE_2: return Key::Alpha2;
        case SDL_SCANCODE_3: return Key::Alpha3;
        case SDL_SCANCODE_4: return Key::Alpha4;
        case SDL_SCANCODE_5: return Key::Alpha5;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_G: return Key::G;
        default: return Key::None;
    }
}

// Fingers are told apart from the mouse and from the automation's fingers.
std::int64_t fingerPointer(SDL_FingerID finger) { return 100 + (static_cast<std::int64_t>(finger) & 0xffffff); }

// Window pixels to 0..1, the scale in which SDL already reports fingers, so both feed the pointers
// alike: pixel 480 of 1920 gives 0.25. A window of no size gives 0 instead of a division by zero.
float fraction(float pixels, int size) { return size > 0 ? std::clamp(pixels / static_cast<float>(size), 0.0f, 1.0f) : 0; }

// Raw axis value to -1..1, zero inside the dead zone. The clamp is for -32768, which would land
// just below -1. Half deflection, 0.5, comes out as 0.35 / 0.85, about 0.41.
float stick(Sint16 raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0;
    // Rescale past the dead zone so that a gentle push gives a gentle value.
    return std::copysign((std::abs(v) - kStickDeadZone) / (1 - kStickDeadZone), v);
}

}  // namespace

SdlInput::SdlInput() = default;

// Needs SDL still running, so SdlDesktop::close replaces this object before it calls SDL_Quit.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

// Escape and Return are fed twice, as a named button and as a key, so code asking for either one
// sees them.
void SdlInput::setKey(int scancode, bool down) {
    const auto code = static_cast<SDL_Scancode>(scancode);
    switch (code) {
        case SDL_SCANCODE_A: case SDL_SCANCODE_LEFT: left_ = down; break;
        case SDL_SCANCODE_D: case SDL_SCANCODE_RIGHT: right_ = down; break;
        case SDL_SCANCODE_ESCAPE: InputFeed::setButton("Cancel", down); break;
        case SDL_SCANCODE_RETURN: InputFeed::setButton("Submit", down); break;
        default: break;
    }
    if (Key k = keyOf(code); k != Key::None) InputFeed::setKey(k, down);
}

// Apart from A and B, the pad's buttons act as keyboard keys, so what answers to the key answers
// to the pad too.
void SdlInput::controllerButton(int button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: InputFeed::setButton("Jump", down); break;
        case SDL_CONTROLLER_BUTTON_B: InputFeed::setButton("Cancel", down); break;
        case SDL_CONTROLLER_BUTTON_START: InputFeed::setKey(Key::Escape, down); break;
        case SDL_CONTROLLER_BUTTON_Y: InputFeed::setKey(Key::C, down); break;  // camera, crouch
        case SDL_CONTROLLER_BUTTON_X: InputFeed::setKey(Key::R, down); break;  // reload
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: InputFeed::setKey(Key::LeftShift, down); break;  // run
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: InputFeed::setKey(Key::G, down); break;  // grenade
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: InputFeed::setKey(Key::H, down); break;  // health kit
        case SDL_CONTROLLER_BUTTON_DPAD_UP: InputFeed::setKey(Key::E, down); break;  // use
        default: break;
    }
}

void SdlInput::handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL send further key-down events; only the first is a press.
            if (!e.key.repeat) setKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            mouseX_ = static_cast<float>(e.motion.x);
            // SDL counts y from the top, the mouse position here from the bottom: in a window 720
            // high, y 0 becomes 719. The pointers below keep the top-left origin.
            InputFeed::setMousePosition(
                {static_cast<float>(e.motion.x), static_cast<float>(windowHeight - 1 - e.motion.y)});
            InputFeed::addMouseMotion(static_cast<float>(e.motion.xrel),
                                      static_cast<float>(-e.motion.yrel), 0);
            // A finger's own events move the widgets; SDL's mouse copy of it would double it.
            // A pointer the game holds (a soldier played) only turns the view.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !SDL_GetRelativeMouseMode())
                pointers::move(pointers::kMouse, fraction(static_cast<float>(e.motion.x), windowWidth),
                               fraction(static_cast<float>(e.motion.y), windowHeight));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            InputFeed::setMousePosition(
                {static_cast<float>(e.button.x), static_cast<float>(windowHeight - 1 - e.button.y)});
            // SDL's order is left, middle, right; the feed's is left, right, middle. Other buttons
            // become -1 and are ignored.
            int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                         : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button >= 0) InputFeed::setMouseButton(button, down);
            if (button == 0) InputFeed::setButton("Fire1", down);
            if (button == 0 && e.button.which != SDL_TOUCH_MOUSEID && !SDL_GetRelativeMouseMode()) {
                const float u = fraction(static_cast<float>(e.button.x), windowWidth);
                const float v = fraction(static_cast<float>(e.button.y), windowHeight);
                if (down) pointers::press(pointers::kMouse, u, v);
                else pointers::release(pointers::kMouse, u, v);
            }
            break;
        }
        case SDL_FINGERDOWN:
            pointers::press(fingerPointer(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            pointers::move(fingerPointer(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            pointers::release(fingerPointer(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            break;
        case SDL_MOUSEWHEEL:
            InputFeed::addMouseMotion(0, 0, e.wheel.preciseY);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but on removal it is an instance id, so the map is
            // keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
                // An unplugged pad sends no centring event; without this its last push would go on
                // steering.
                stickX_ = stickY_ = 0;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = stick(e.caxis.value);
            // SDL's stick y grows downward, so it is negated to make a push forward positive.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -stick(e.caxis.value);
            // The right stick looks round, the right trigger fires (a soldier's controls).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) InputFeed::setAxis("Look X", stick(e.caxis.value));
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) InputFeed::setAxis("Look Y", -stick(e.caxis.value));
            // The trigger runs from 0 to 32767, so it fires from about half way.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                InputFeed::setButton("Fire1", e.caxis.value > 16000);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released outside the window never report: let everything go.
                InputFeed::reset();
                pointers::reset();
                left_ = right_ = false;
                // With the sticks at zero, the next endEvents also lets go of the axes they held.
                stickX_ = stickY_ = 0;
            }
            break;
        default: break;
    }
}

void SdlInput::endEvents(int windowWidth) {
    // The keyboard's axes come from the keys themselves (smoothed by the input layer); a stick
    // off its rest holds the axes and takes over.
    const float keysX = static_cast<float>(right_) - static_cast<float>(left_);
    // One deflected direction takes both axes: a purely sideways push also holds Vertical at 0.
    if (stickX_ != 0 || stickY_ != 0) {
        InputFeed::setAxis("Horizontal", stickX_);
        InputFeed::setAxis("Vertical", stickY_);
        axesHeld_ = true;
    } else if (axesHeld_) {
        // Cleared once, when the stick comes back to rest, which leaves the axes to the keys
        // again.
        InputFeed::clearAxis("Horizontal");
        InputFeed::clearAxis("Vertical");
        axesHeld_ = false;
    }
    // Tilt: as if the player held a phone upright and leaned it by this much.
    float tilt = 0;
    // A connected controller alone decides the tilt, even at rest; then come the keys, then the
    // mouse's place across the window. At x 960 of 1280 the mouse gives 0.75 * 2 - 1 = 0.5.
    if (!controllers_.empty()) tilt = stickX_;
    else if (keysX != 0) tilt = keysX;
    else if (mouseX_ >= 0 && windowWidth > 0)
        tilt = std::clamp(mouseX_ / static_cast<float>(windowWidth) * 2 - 1, -1.0f, 1.0f);
    // The vector keeps length 1, as 0.49 is 0.7 squared; change both together. No tilt gives (0,
    // -1, 0), full tilt about (0.7, -0.71, 0), a lean of some 44 degrees.
    InputFeed::setAcceleration({tilt * 0.7f, -std::sqrt(1 - 0.49f * tilt * tilt), 0});
}

}  // namespace hb::engine
