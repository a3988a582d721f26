/*
 * Turns pointer presses into TouchStick input: a drag begun on the pad moves the knob, one begun
 * elsewhere adds its look distance at once. The press fixes that role under the pointer's id, and
 * later moves and the release find it there. The knob's position waits for update, which runs once
 * a frame after the pointers.
 */
#include "engine/ui/SoldierTouch.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/TouchStick.h"

namespace hb::engine::ui {

namespace {
struct Pad {
    float x, y, radius;
};
// The pad sits at the bottom left, sized to the frame's height like the driving controls.
Pad padOf(int /*fw*/, int fh) {
    // At a height of 1080, s is 1.5: the centre lies 285 pixels from the left and bottom, the
    // radius is 180.
    const float s = static_cast<float>(fh) / 720.0f;
    return {190 * s, static_cast<float>(fh) - 190 * s, 120 * s};
}
}  // namespace

bool SoldierTouch::shown() { return TouchStick::shown(); }

bool SoldierTouch::onStick(float x, float y, int fw, int fh) {
    const Pad p = padOf(fw, fh);
    // A fifth beyond the drawn circle still counts as the pad.
    return std::hypot(x - p.x, y - p.y) <= p.radius * 1.2f;
}

bool SoldierTouch::press(std::int64_t id, float x, float y, int fw, int fh) {
    if (!shown()) return false;
    holds_[id] = {onStick(x, y, fw, fh), x, y};
    // The knob jumps to the finger at once; a look drag adds zero, since its last position is this
    // one.
    move(id, x, y, fw, fh);
    return true;
}

void SoldierTouch::move(std::int64_t id, float x, float y, int fw, int fh) {
    auto it = holds_.find(id);
    if (it == holds_.end()) return;
    Hold& h = it->second;
    if (h.stick) {
        const Pad p = padOf(fw, fh);
        float dx = (x - p.x) / p.radius, dy = (y - p.y) / p.radius;
        const float len = std::hypot(dx, dy);
        // Past the rim only the direction counts: (3, 4) becomes (0.6, 0.8).
        if (len > 1) {
            dx /= len;
            dy /= len;
        }
        knobX_ = dx;
        knobY_ = dy;
    } else {
        TouchStick::addLook({x - h.x, -(y - h.y)});
    }
    h.x = x;
    h.y = y;
}

void SoldierTouch::release(std::int64_t id) {
    auto it = holds_.find(id);
    if (it == holds_.end()) return;
    if (it->second.stick) knobX_ = knobY_ = 0;
    holds_.erase(it);
}

void SoldierTouch::update() {
    bool stickHeld = false;
    for (const auto& [id, h] : holds_) stickHeld = stickHeld || h.stick;
    // releaseUnless drops holds without touching the knob, so it is centred here.
    if (!stickHeld || !shown()) knobX_ = knobY_ = 0;
    if (!shown()) holds_.clear();
    TouchStick::setStick({knobX_, -knobY_});
}

void SoldierTouch::paint(ImDrawList& list, int fw, int fh) const {
    if (!shown()) return;
    const Pad p = padOf(fw, fh);
    list.AddCircleFilled(ImVec2(p.x, p.y), p.radius, IM_COL32(20, 24, 30, 110), 48);
    list.AddCircle(ImVec2(p.x, p.y), p.radius, IM_COL32(255, 255, 255, 150), 48, 3);
    const float kx = p.x + knobX_ * p.radius * 0.7f, ky = p.y + knobY_ * p.radius * 0.7f;
    list.AddCircleFilled(ImVec2(kx, ky), p.radius * 0.38f, IM_COL32(230, 230, 230, 190), 32);
}

}  // namespace hb::engine::ui
