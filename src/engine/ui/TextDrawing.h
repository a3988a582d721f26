#pragma once
// Text on the overlay: DejaVu Sans at any pixel size, wrapped to a rectangle and aligned in it.
// Rich-text tags the game writes (<b>, <i>, <size=..>, <color=..>) are left out of what shows.
#include <string>

#include "platform/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

struct ImDrawList;
struct ImFont;

namespace hb::engine::ui {

struct Fonts {
    ImFont* small = nullptr;  // crisp at label sizes
    ImFont* large = nullptr;  // for titles and big numbers
    ImFont* pick(float pixels) const;
};

std::string withoutTags(const std::string& text);

void drawText(ImDrawList& list, const Fonts& fonts, const Rect& r, const std::string& text,
              float pixels, Color color, TextAlignment alignment, bool wrap = true);

unsigned packColor(Color c, float alpha = 1);

}  // namespace hb::engine::ui
