// Input state: devices and scripts put changes in, the frame loop applies them at the start of a
// frame, so "went down" and "went up" last exactly one frame and nothing pressed between two
// frames is lost.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/InputFeed.h"
#include "platform/Input.h"
#include "platform/WorldResets.h"

namespace hb {

namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
// How fast a keyboard axis moves toward its target and back to rest, per second.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

struct Edge {
    bool held = false, down = false, up = false;
};

struct State {
    std::array<Edge, kKeys> keys{};
    std::array<bool, kKeys> keyTarget{};
    std::map<std::string, Edge> buttons;
    std::map<std::string, bool> buttonTarget;
    std::map<std::string, float> axisHold;     // held by a script, stick or tilt
    std::map<std::string, float> axisSmoothed;  // keyboard axes
    std::array<Edge, 3> mouse{};
    std::array<bool, 3> mouseTarget{};
    float mouseDx = 0, mouseDy = 0, scroll = 0;
    float pendingDx = 0, pendingDy = 0, pendingScroll = 0;
    Vec2 mousePos{0, 0};
    Vec3 accel{0, -1, 0};
    bool pointerCaptured = false;
};

State& st() {
    static State s;
    return s;
}

void applyEdge(Edge& e, bool target) {
    e.down = target && !e.held;
    e.up = !target && e.held;
    e.held = target;
}

bool held(Key k) { return st().keys[static_cast<std::size_t>(k)].held; }

float keyboardTarget(const std::string& axis) {
    if (axis == "Vertical")
        return (held(Key::Up) || held(Key::W) ? 1.f : 0.f) - (held(Key::Down) || held(Key::S) ? 1.f : 0.f);
    if (axis == "Horizontal")
        return (held(Key::Right) || held(Key::D) ? 1.f : 0.f) - (held(Key::Left) || held(Key::A) ? 1.f : 0.f);
    return 0;
}

}  // namespace

namespace engine::InputFeed {

void beginFrame(float dt) {
    State& s = st();
    for (std::size_t i = 0; i < kKeys; ++i) applyEdge(s.keys[i], s.keyTarget[i]);
    for (auto& [name, target] : s.buttonTarget) applyEdge(s.buttons[name], target);
    // Space is the handbrake: the "Jump" button follows it as well as any device button.
    {
        Edge& jump = s.buttons["Jump"];
        const bool target = s.buttonTarget["Jump"] || s.keyTarget[static_cast<std::size_t>(Key::Space)];
        applyEdge(jump, target);
    }
    for (std::size_t i = 0; i < 3; ++i) applyEdge(s.mouse[i], s.mouseTarget[i]);
    s.mouseDx = s.pendingDx;
    s.mouseDy = s.pendingDy;
    s.scroll = s.pendingScroll;
    s.pendingDx = s.pendingDy = s.pendingScroll = 0;
    for (const char* axis : {"Vertical", "Horizontal"}) {
        float& v = s.axisSmoothed[axis];
        const float target = keyboardTarget(axis);
        if (target == 0) {
            v = v > 0 ? std::max(0.f, v - kAxisGravity * dt) : std::min(0.f, v + kAxisGravity * dt);
        } else {
            // Turning the other way snaps through zero, as a stick would.
            if (v * target < 0) v = 0;
            v = std::clamp(v + target * kAxisSensitivity * dt, -1.f, 1.f);
        }
    }
}

void setKey(Key key, bool down) { st().keyTarget[static_cast<std::size_t>(key)] = down; }
void setButton(const std::string& name, bool down) { st().buttonTarget[name] = down; }
void setAxis(const std::string& name, float value) { st().axisHold[name] = value; }
void clearAxis(const std::string& name) { st().axisHold.erase(name); }
void addMouseMotion(float dx, float dy, float scroll) {
    st().pendingDx += dx;
    st().pendingDy += dy;
    st().pendingScroll += scroll;
}
void setMousePosition(Vec2 pixels) { st().mousePos = pixels; }
void setMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) st().mouseTarget[static_cast<std::size_t>(button)] = down;
}
void setAcceleration(Vec3 a) { st().accel = a; }
void reset() { st() = State{}; }
// Nothing is held down in a new world, by a device or by a script.
HB_WORLD_RESET("input", &reset);

}  // namespace engine::InputFeed

float Input::getAxis(const std::string& name) {
    State& s = st();
    if (auto it = s.axisHold.find(name); it != s.axisHold.end()) return it->second;
    if (name == "Mouse X") return s.mouseDx;
    if (name == "Mouse Y") return s.mouseDy;
    if (name == "Mouse ScrollWheel") return s.scroll;
    if (auto it = s.axisSmoothed.find(name); it != s.axisSmoothed.end()) return it->second;
    return 0;
}

float Input::getAxisRaw(const std::string& name) {
    State& s = st();
    if (auto it = s.axisHold.find(name); it != s.axisHold.end()) return it->second;
    if (name == "Vertical" || name == "Horizontal") return keyboardTarget(name);
    return getAxis(name);
}

void Input::setPointerCaptured(bool captured) { st().pointerCaptured = captured; }
bool Input::pointerCaptured() { return st().pointerCaptured; }

bool Input::getButton(const std::string& name) {
    auto it = st().buttons.find(name);
    return it != st().buttons.end() && it->second.held;
}
bool Input::getButtonDown(const std::string& name) {
    auto it = st().buttons.find(name);
    return it != st().buttons.end() && it->second.down;
}
bool Input::getButtonUp(const std::string& name) {
    auto it = st().buttons.find(name);
    return it != st().buttons.end() && it->second.up;
}
bool Input::getKey(Key key) { return st().keys[static_cast<std::size_t>(key)].held; }
bool Input::getKeyDown(Key key) { return st().keys[static_cast<std::size_t>(key)].down; }
bool Input::getKeyUp(Key key) { return st().keys[static_cast<std::size_t>(key)].up; }
bool Input::backPressed() { return getKeyDown(Key::Escape); }
Vec2 Input::mousePosition() { return st().mousePos; }
bool Input::getMouseButton(int b) { return b >= 0 && b < 3 && st().mouse[static_cast<std::size_t>(b)].held; }
bool Input::getMouseButtonDown(int b) {
    return b >= 0 && b < 3 && st().mouse[static_cast<std::size_t>(b)].down;
}
Vec3 Input::acceleration() { return st().accel; }

}  // namespace hb
