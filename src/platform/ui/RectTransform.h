#pragma once
// Where a widget sits on its canvas, the way a level designer lays out a screen.
//
// Everything is in canvas units (see Canvas::referenceResolution), measured in the parent's
// rectangle from its bottom-left corner with y growing upward:
//   - anchorMin / anchorMax: the corners of the anchor box, as fractions (0..1) of the parent.
//     Equal anchors pin the widget to one point; different ones stretch it with the parent.
//   - pivot: the widget's own reference point, as fractions of its size.
//   - anchoredPosition: the pivot's distance from the anchor reference point.
//   - sizeDelta: the widget's size minus the anchor box's size (with equal anchors: its size).
// offsetMin / offsetMax (the lower-left and upper-right corners' distances from the anchor
// corners) are the same layout seen another way and are derived from the fields above.
//
// A widget's rectangle for drawing comes from canvasRect(), in screen convention (top-left
// origin, y down), so the drawing need not know any of this.
#include <functional>

#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace hb {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    // Moves the corners; keeps the anchors and the pivot.
    void setOffsets(Vec2 lowerLeft, Vec2 upperRight);

    // The rectangle inside a parent of the given size: x, y is the bottom-left corner, y up.
    Rect rectIn(Vec2 parentSize) const;

    static void describe(Describer<RectTransform>& d);
};

// The object's rectangle on its canvas in screen convention (top-left origin, y down), in
// canvas units. Objects without a RectTransform fill their parent; the walk stops at the
// nearest Canvas, or at the scene root (taken as a 1280 x 720 canvas).
Rect canvasRect(const GameObject& object);

class Canvas;
// The one walk up the widget tree that places a rectangle: `object`'s rectangle in y-up units
// of the canvas above it, that canvas being `canvasSize(canvas)` wide and high (an object under
// no canvas lies on a 1280x720 one, asked for as `canvasSize(nullptr)`). `canvasOut` gets the
// canvas's size. canvasRect() asks for the reference resolution, drawing for the fitted frame.
Rect layoutUpward(const GameObject& object, const std::function<Vec2(const Canvas*)>& canvasSize, Vec2& canvasOut);

}  // namespace hb
