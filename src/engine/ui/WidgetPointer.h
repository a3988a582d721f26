#pragma once
// A player's pointer on the widgets (mouse, or touch as the window system turns it into a
// mouse): a button is pressed when the pointer is let go over the button it went down on; a
// slider or scroll bar follows the pointer while it is held; a drop-down opens on a click and
// takes the row clicked; a click anywhere else closes an open drop-down.
#include "engine/ui/WidgetLayout.h"

namespace hb::engine {

class WidgetPointer {
public:
    // One frame of pointer state at (x, y) in screen pixels, top-left origin.
    void update(const std::vector<PlacedWidget>& widgets, float x, float y, bool wentDown, bool held, bool wentUp);

private:
    Ref<Selectable> pressed_;
    Rect pressedRect_;
};

}  // namespace hb::engine
