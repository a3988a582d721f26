#pragma once
// The immediate-mode interface: calls made from a component's onGUI() hook, which runs only
// when the frame is drawn. Each call adds to what the window shows over this frame.
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace hb::GUI {

// A framed, translucent box at `r` (screen pixels, top-left origin) with `text` in its top
// centre; line feeds in `text` start new lines.
void box(const Rect& r, const std::string& text);

// ---- for the drawing and tests ----
struct Box {
    Rect rect;
    std::string text;
};
// The boxes asked for in the current frame's immediate-mode pass.
const std::vector<Box>& boxes();

}  // namespace hb::GUI
