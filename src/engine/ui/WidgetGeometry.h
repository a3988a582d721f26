#pragma once
// Where the moving parts of the value widgets are, shared by the drawing and the pointer so a
// finger grabs what it sees: a slider's track and handle, a scroll bar's handle, the rows of
// an open drop-down list.
#include "platform/ui/Rect.h"

namespace hb::engine::ui {

// A bar lies along its longer side; a vertical one counts from the bottom.
bool isVertical(const Rect& r);
// The slider's handle: a knob as tall as the widget, centred at `value` along the track.
Rect sliderHandle(const Rect& r, float value);
// The value under a pointer at x, y on a slider.
float sliderValueAt(const Rect& r, float x, float y);
// The scroll bar's handle covering `size` of the track at `value`.
Rect scrollHandle(const Rect& r, float value, float size);
// The value that puts the handle's middle under a pointer at x, y.
float scrollValueAt(const Rect& r, float size, float x, float y);
// The open list of `count` rows under the drop-down (over it when the frame ends first).
Rect dropdownList(const Rect& r, int count, float frameHeight);
Rect dropdownRow(const Rect& list, int count, int index);

}  // namespace hb::engine::ui
