/*
 * Turns pointers into held driving parts, writes those to MobileControls and draws the parts.
 * Presses, moves and releases change a map of holds keyed by pointer id, so several fingers can
 * hold parts at once; update() then turns that map and the wheel's angle into values for the
 * vehicle. Drawing and hit tests both take their places from DrivingLayout::of and both ask
 * opacity() first, so a hidden part is neither painted nor pressed. The frame sizes given to
 * press, move and paint have to agree, or fingers miss what was drawn.
 */
#include "engine/ui/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "engine/World.h"
#include "engine/ui/CanvasLayout.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace hb::engine::ui {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWheelReturn = 540;  // degrees a second back to straight ahead
constexpr float kHidden = 0.01f;      // a driving canvas faded this far takes no presses
constexpr const char* kDriveCanvasTag = "driveCanvas";

const Color kIdle{0.05f, 0.06f, 0.08f, 0.42f};
const Color kHeld{1.0f, 0.62f, 0.1f, 0.75f};
const Color kEdge{1, 1, 1, 0.7f};
const Color kMark{1, 1, 1, 0.92f};

// Where a finger is round the wheel's middle: 0 straight up, growing clockwise.
float angleAround(float cx, float cy, float x, float y) { return std::atan2(x - cx, cy - y) * 180 / kPi; }

// The shorter way round between two angles. Straight below the wheel's middle the angle jumps from
// 180 to -180: a finger going from 170 to -170 gives -340, which becomes 20 here instead of nearly
// a full turn back.
float wrap180(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

ImVec2 lo(const Rect& r) { return {r.x, r.y}; }
ImVec2 hi(const Rect& r) { return {r.xMax(), r.yMax()}; }

Rect scaled(float x, float y, float w, float h, float s) { return {x * s, y * s, w * s, h * s}; }

}  // namespace

// Offsets are canvas units from the fitted edges, turned into pixels by s. In a 1920 x 1080 frame
// s is 1.5 and W is 1280, so the throttle starts at (1280 - 150) * 1.5 = 1695 across. The buttons
// and the wheel share the span from 200 to 520, since a mode uses only one of them.
DrivingLayout DrivingLayout::of(int frameWidth, int frameHeight) {
    const CanvasFit fit = fitCanvas(1280, 720, frameWidth, frameHeight);
    const float W = fit.width, H = fit.height, s = fit.scale;
    DrivingLayout l;
    l.scale = s;
    // Bottom corners, raised over the hint line and clear of the door and reset buttons that
    // the levels put in the bottom-left corner.
    l.throttle = scaled(W - 150, H - 290, 120, 232, s);
    l.brake = scaled(W - 292, H - 220, 124, 162, s);
    l.handbrake = scaled(W - 292, H - 328, 124, 92, s);
    l.left = scaled(200, H - 210, 150, 150, s);
    l.right = scaled(370, H - 210, 150, 150, s);
    l.wheelX = 360 * s;
    l.wheelY = (H - 215) * s;
    l.wheelRadius = 160 * s;
    return l;
}

// Without a drivable player vehicle the answer is 0. Otherwise the first object with the canvas
// tag decides alone, and MobileControls components count only when no object has that tag.
float DrivingControls::opacity() {
    World* world = World::currentOrNull();
    VehicleController* vehicle = VehicleSettings::activePlayerVehicle.tryGet();
    if (!world || !vehicle || !vehicle->isActiveAndEnabled() || !vehicle->canControl || vehicle->hasInputOverride())
        return 0;
    // The scene's driving canvas: the controls belong to it and fade and hide with it.
    for (GameObject* o : world->objects()) {
        if (o->tag != kDriveCanvasTag) continue;
        if (!o->activeInHierarchy()) return 0;
        float alpha = 1;
        for (const GameObject* up = o; up; up = up->parent())
            for (const auto* g : up->getComponents<CanvasGroup>()) {
                if (!g->enabled()) continue;
                // One enabled group that is not interactable hides the controls whatever the
                // alphas are; disabled groups have no say.
                if (!g->interactable) return 0;
                // Nested groups multiply, so 0.5 under 0.5 gives 0.25. A product of 0.01 or less
                // is returned as 0, which also stops presses.
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            }
        return alpha > kHidden ? alpha : 0;
    }
    bool any = false;
    for (Component* c : world->components()) {
        if (auto* controls = dynamic_cast<MobileControls*>(c)) {
            if (controls->isActiveAndEnabled()) return 1;
            any = true;
        }
    }
    // MobileControls components that are all inactive hide the controls, while a scene with none
    // of them shows them.
    return any ? 0 : 1;
}

bool DrivingControls::shown() { return opacity() > 0; }

DrivingControls::Part DrivingControls::partAt(float x, float y, int fw, int fh) const {
    if (!shown()) return Part::None;
    const DrivingLayout l = DrivingLayout::of(fw, fh);
    // The pedals are tested before the steering, so they win where a narrow frame pushes the two
    // together: the brake starts at W - 292 and the steering reaches 520, so they meet once W is
    // below 812.
    if (l.throttle.contains(x, y)) return Part::Throttle;
    if (l.brake.contains(x, y)) return Part::Brake;
    if (l.handbrake.contains(x, y)) return Part::Handbrake;
    switch (VehicleSettings::controlMode) {
        case MobileControlMode::Buttons:
            if (l.left.contains(x, y)) return Part::Left;
            if (l.right.contains(x, y)) return Part::Right;
            break;
        case MobileControlMode::SteeringWheel:
            if (std::hypot(x - l.wheelX, y - l.wheelY) <= l.wheelRadius) return Part::Wheel;
            break;
        case MobileControlMode::Tilt: break;
    }
    return Part::None;
}

bool DrivingControls::press(std::int64_t id, float x, float y, int fw, int fh) {
    const Part part = partAt(x, y, fw, fh);
    if (part == Part::None) return false;
    const DrivingLayout l = DrivingLayout::of(fw, fh);
    // With the angle at the press stored, the first move turns the wheel only by the finger's
    // travel since then, and touching the rim does not make it jump. The other parts never read
    // it.
    holds_[id] = {part, angleAround(l.wheelX, l.wheelY, x, y)};
    return true;
}

void DrivingControls::move(std::int64_t id, float x, float y, int fw, int fh) {
    auto it = holds_.find(id);
    if (it == holds_.end()) return;
    Hold& h = it->second;
    const DrivingLayout l = DrivingLayout::of(fw, fh);
    // There is no outer limit: a finger that began on the wheel keeps turning it after sliding out
    // of the circle.
    if (h.part == Part::Wheel) {
        // Near the middle the angle jumps about; the wheel is turned by its rim.
        if (std::hypot(x - l.wheelX, y - l.wheelY) < l.wheelRadius * 0.15f) return;
        const float now = angleAround(l.wheelX, l.wheelY, x, y);
        // A negative lock would give std::clamp a lower bound above its upper one, which is
        // undefined.
        const float lock = std::max(0.0f, MobileControls::steeringWheelLock);
        wheelAngle_ = std::clamp(wheelAngle_ + wrap180(now - h.lastAngle), -lock, lock);
        // Stored even when the clamp swallowed the turn, so a finger that went past full lock
        // turns the wheel back as soon as it reverses.
        h.lastAngle = now;
        return;
    }
    // A finger that slides from one pedal or button onto another now holds that one.
    const Part under = partAt(x, y, fw, fh);
    // Over empty space the hold stays as it was, so a thumb drifting off the throttle still
    // presses it. The wheel cannot be slid onto, because only press() records a fresh starting
    // angle for it.
    if (under != Part::None && under != Part::Wheel) h.part = under;
}

void DrivingControls::release(std::int64_t id) { holds_.erase(id); }

bool DrivingControls::held(Part part) const {
    for (const auto& [id, h] : holds_)
        if (h.part == part) return true;
    return false;
}

void DrivingControls::update(float dt) {
    // This has to come before held() is asked: a pedal that was down when the controls hid is then
    // written as released instead of staying on.
    if (!shown()) holds_.clear();
    if (!held(Part::Wheel) && wheelAngle_ != 0) {
        const float step = kWheelReturn * dt;
        // The last step lands on exactly 0. At 60 frames a second a step is 9 degrees, so 20 goes
        // to 11, 2, 0; a full step from 2 would overshoot, and the wheel would swing about the
        // middle and keep the controls active.
        wheelAngle_ = std::abs(wheelAngle_) <= step ? 0 : wheelAngle_ - std::copysign(step, wheelAngle_);
    }
    const bool active = !holds_.empty() || wheelAngle_ != 0;
    // The controls write only while they are used and once when let go, so the game's own
    // bindings and the automation keep what they set otherwise.
    if (!active && !wrote_) return;
    MobileControls::throttleHeld = held(Part::Throttle);
    MobileControls::brakeHeld = held(Part::Brake);
    MobileControls::handbrakeHeld = held(Part::Handbrake);
    MobileControls::leftHeld = held(Part::Left);
    MobileControls::rightHeld = held(Part::Right);
    MobileControls::steeringWheelAngle = wheelAngle_;
    // After the last release wrote_ is still true, so one more update gets past the check above
    // and writes the released values; this then turns false and the next update returns early.
    wrote_ = active;
}

void DrivingControls::paint(ImDrawList& list, const Fonts& fonts, int fw, int fh) const {
    const float fade = opacity();
    if (fade <= 0) return;
    const DrivingLayout l = DrivingLayout::of(fw, fh);
    const float s = l.scale;
    auto packColor = [fade](Color c, float alpha = 1) { return ui::packColor(c, alpha * fade); };
    auto fill = [&](Part p) { return packColor(held(p) ? kHeld : kIdle); };
    auto label = [&](const Rect& r, const char* text, float px) {
        Color c = kMark;
        c.a *= fade;
        drawText(list, fonts, r, text, px * s, c, TextAlignment::MiddleCenter, false);
    };

    // Pedals: ribbed plates, the throttle tall and narrow, the brake broad.
    for (const auto& [part, r, name] : {std::tuple{Part::Throttle, l.throttle, "GAS"},
                                        std::tuple{Part::Brake, l.brake, "BRAKE"}}) {
        list.AddRectFilled(lo(r), hi(r), fill(part), 14 * s);
        list.AddRect(lo(r), hi(r), packColor(kEdge), 14 * s, 0, 2.5f * s);
        // The ribs stop 40 units above the bottom edge to leave room for the name: the 232 unit
        // throttle gets ten, the 162 unit brake six.
        for (float y = r.y + 22 * s; y < r.yMax() - 40 * s; y += 18 * s)
            list.AddLine(ImVec2(r.x + 18 * s, y), ImVec2(r.xMax() - 18 * s, y), packColor(kEdge, 0.45f), 3 * s);
        label({r.x, r.yMax() - 38 * s, r.width, 30 * s}, name, 20);
    }
    // Handbrake: a round-cornered button marked P.
    list.AddRectFilled(lo(l.handbrake), hi(l.handbrake), fill(Part::Handbrake), 40 * s);
    list.AddRect(lo(l.handbrake), hi(l.handbrake), packColor(kEdge), 40 * s, 0, 2.5f * s);
    label(l.handbrake, "P", 44);

    switch (VehicleSettings::controlMode) {
        case MobileControlMode::Buttons:
            for (const auto& [part, r, dir] : {std::tuple{Part::Left, l.left, -1.0f}, std::tuple{Part::Right, l.right, 1.0f}}) {
                const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
                const float rad = r.width / 2;
                list.AddCircleFilled(c, rad, packColor(held(part) ? kHeld : kIdle), 48);
                list.AddCircle(c, rad, packColor(kEdge), 48, 2.5f * s);
                const float a = rad * 0.45f;
                // The tip lies on the side dir points to and the base 0.6 of that distance behind
                // the centre, so one formula draws both arrows.
                list.AddTriangleFilled(ImVec2(c.x + dir * a, c.y), ImVec2(c.x - dir * a * 0.6f, c.y - a),
                                       ImVec2(c.x - dir * a * 0.6f, c.y + a), packColor(kMark));
            }
            break;
        case MobileControlMode::SteeringWheel: {
            const ImVec2 c(l.wheelX, l.wheelY);
            const float r = l.wheelRadius, rim = r * 0.16f;
            const float turn = wheelAngle_ * kPi / 180;
            const ImU32 body = packColor(held(Part::Wheel) ? kHeld : Color{0.08f, 0.08f, 0.1f, 0.6f});
            // A circle's line is centred on its radius, so half a rim inward makes the band fill
            // exactly from r - rim to r.
            list.AddCircle(c, r - rim / 2, body, 64, rim);
            list.AddCircle(c, r, packColor(kEdge), 64, 2 * s);
            list.AddCircle(c, r - rim, packColor(kEdge, 0.6f), 64, 1.5f * s);
            // Three spokes, the lower one straight down when the wheel points ahead.
            for (float spoke : {90.0f, 210.0f, 330.0f}) {
                // With y down, growing angles run clockwise, the same sense as wheelAngle_: at 90
                // degrees of turn the lower spoke points left.
                const float a = spoke * kPi / 180 + turn;
                list.AddLine(c, ImVec2(c.x + std::cos(a) * (r - rim), c.y + std::sin(a) * (r - rim)), body, rim * 0.8f);
            }
            list.AddCircleFilled(c, r * 0.22f, body, 32);
            list.AddCircle(c, r * 0.22f, packColor(kEdge, 0.8f), 32, 1.5f * s);
            // The top mark shows how far the wheel is turned.
            const float top = -kPi / 2 + turn;
            list.AddCircleFilled(ImVec2(c.x + std::cos(top) * (r - rim / 2), c.y + std::sin(top) * (r - rim / 2)),
                                 rim * 0.45f, packColor(kHeld, 1), 20);
            break;
        }
        case MobileControlMode::Tilt: {
            // A half dial with a needle at the tilt the vehicle reads.
            const ImVec2 c(l.wheelX, l.wheelY + 60 * s);
            const float r = 120 * s;
            list.PathArcTo(c, r, kPi, 2 * kPi, 40);
            list.PathStroke(packColor(kIdle), 0, 22 * s);
            list.PathArcTo(c, r + 11 * s, kPi, 2 * kPi, 40);
            list.PathStroke(packColor(kEdge), 0, 2 * s);
            // Zero or a negative setting would break the division below, so 0.5 stands in.
            const float lockTilt = MobileControls::tiltForFullLock > 0 ? MobileControls::tiltForFullLock : 0.5f;
            const float t = std::clamp(Input::acceleration().x / lockTilt, -1.0f, 1.0f);
            // No tilt points the needle up and full lock lays it flat to that side. With a
            // lockTilt of 0.5, a reading of 0.25 gives t 0.5 and a needle 45 degrees to the right.
            const float a = -kPi / 2 + t * kPi / 2;
            list.AddLine(c, ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r), packColor(kHeld, 1), 6 * s);
            list.AddCircleFilled(c, 12 * s, packColor(kMark), 20);
            label({c.x - r, c.y + 10 * s, 2 * r, 34 * s}, "TILT", 22);
            break;
        }
    }
}

}  // namespace hb::engine::ui
