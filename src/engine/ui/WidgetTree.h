#pragma once
// The widgets of the world as they are drawn this frame: every active object under a canvas
// (or a parentless object with a RectTransform), in drawing order: canvases by their sorting
// order, each tree depth first, parents under their children. The drawing paints them in this
// order and the pointer looks for the topmost one from the end.
#include <vector>

#include "engine/World.h"
#include "platform/ui/Rect.h"

namespace hb::engine::ui {

struct PlacedWidget {
    GameObject* object = nullptr;
    Rect rect;          // frame pixels, top-left origin
    Rect clip;          // what of it may show (a paged view's window)
    float alpha = 1;    // product of the canvas groups above and on it
    float scale = 1;    // frame pixels per canvas unit
};

std::vector<PlacedWidget> placeWidgets(World& world, int frameWidth, int frameHeight);

// The part of `r` inside `clip` (zero-sized when they do not meet).
Rect intersect(const Rect& r, const Rect& clip);

}  // namespace hb::engine::ui
