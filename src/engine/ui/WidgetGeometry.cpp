/*
 * Turns a widget's rectangle and a value from 0 to 1 into the rectangle of its handle, and a
 * pointer position back into that value. Both directions use the same travel, the track's length
 * less the handle's, so they must change together. The drop-down functions place the whole list
 * first, then cut it into equal rows.
 */
#include "engine/ui/WidgetGeometry.h"

#include <algorithm>

namespace hb::engine::ui {

bool isVertical(const Rect& r) { return r.height > r.width; }

// The knob's centre stays half a knob inside both ends: on a bar 200 wide and 20 high at x 0,
// value 0.5 puts it at 10 + 0.5 * 180 = 100.
Rect sliderHandle(const Rect& r, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (isVertical(r)) {
        const float knob = r.width;
        const float y = r.yMax() - knob / 2 - value * (r.height - knob);
        return {r.x, y - knob / 2, knob, knob};
    }
    const float knob = r.height;
    const float x = r.x + knob / 2 + value * (r.width - knob);
    return {x - knob / 2, r.y, knob, knob};
}

float sliderValueAt(const Rect& r, float x, float y) {
    if (isVertical(r)) {
        const float travel = std::max(1.0f, r.height - r.width);
        return std::clamp((r.yMax() - r.width / 2 - y) / travel, 0.0f, 1.0f);
    }
    // A square widget lands here with no travel at all; the floor of 1 avoids dividing by zero.
    const float travel = std::max(1.0f, r.width - r.height);
    return std::clamp((x - r.x - r.height / 2) / travel, 0.0f, 1.0f);
}

Rect scrollHandle(const Rect& r, float value, float size) {
    value = std::clamp(value, 0.0f, 1.0f);
    size = std::clamp(size, 0.05f, 1.0f);
    if (isVertical(r)) {
        const float h = r.height * size;
        return {r.x, r.yMax() - h - value * (r.height - h), r.width, h};
    }
    const float w = r.width * size;
    return {r.x + value * (r.width - w), r.y, w, r.height};
}

float scrollValueAt(const Rect& r, float size, float x, float y) {
    size = std::clamp(size, 0.05f, 1.0f);
    if (isVertical(r)) {
        const float h = r.height * size, travel = r.height - h;
        return travel <= 0 ? 0 : std::clamp((r.yMax() - h / 2 - y) / travel, 0.0f, 1.0f);
    }
    const float w = r.width * size, travel = r.width - w;
    return travel <= 0 ? 0 : std::clamp((x - r.x - w / 2) / travel, 0.0f, 1.0f);
}

Rect dropdownList(const Rect& r, int count, float frameHeight) {
    const float h = r.height * static_cast<float>(std::max(count, 0));
    // With y 600, height 40, 3 rows and a frame of 720, the list would end at 760, so it goes
    // above and starts at 480; if neither side has room it stays below.
    const bool below = r.yMax() + h <= frameHeight || r.y - h < 0;
    return {r.x, below ? r.yMax() : r.y - h, r.width, h};
}

Rect dropdownRow(const Rect& list, int count, int index) {
    const float h = count > 0 ? list.height / static_cast<float>(count) : 0;
    return {list.x, list.y + h * static_cast<float>(index), list.width, h};
}

}  // namespace hb::engine::ui
