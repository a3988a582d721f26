#pragma once
// The widgets of the world as they are drawn this frame: every active object under a canvas
// (or a parentless object with a RectTransform), in drawing order: canvases by their sorting
// order, each tree depth first, parents under their children. The drawing paints them in this
// order and the pointer looks for the topmost one from the end.
#include <vector>

#include "engine/World.h"
#include "engine/ui/WidgetParts.h"
#include "platform/ui/Rect.h"

namespace hb::engine::ui {

struct PlacedWidget {
    GameObject* object = nullptr;
    Rect rect;          // frame pixels, top-left origin
    Rect clip;          // what of it may show (a paged view's window)
    float alpha = 1;    // product of the canvas groups above and on it
    float scale = 1;    // frame pixels per canvas unit
    // Filled in by placeWidgets (a widget placed by hand has them looked up where needed):
    bool partsKnown = false;
    WidgetParts parts;       // its components the drawing and the cover test read
    bool mapMarker = false;  // it or an object above it is a minimap's marker (drawn by its map)
};

// The widget's parts and whether it is a map marker, from its placing or looked up now.
WidgetParts partsOf(const PlacedWidget& w);
bool isMarker(const PlacedWidget& w);

std::vector<PlacedWidget> placeWidgets(World& world, int frameWidth, int frameHeight);

// The part of `r` inside `clip` (zero-sized when they do not meet).
Rect intersect(const Rect& r, const Rect& clip);

}  // namespace hb::engine::ui
