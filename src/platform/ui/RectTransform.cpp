/*
 * Turns anchors, pivot, position and size into rectangles. rectIn() places a widget within its
 * parent, layoutUpward() recurses to the nearest canvas or the root and adds the parents' offsets
 * on the way back, and canvasRect() flips the result to y down.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hb {

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

void RectTransform::setOffsets(Vec2 lowerLeft, Vec2 upperRight) {
    // The size comes first, since the position is worked out from the new sizeDelta.
    sizeDelta = upperRight - lowerLeft;
    anchoredPosition = lowerLeft + sizeDelta * pivot;
}

Rect RectTransform::rectIn(Vec2 parentSize) const {
    // With default fields in a 1280 x 720 parent, `low` is (640 - 50, 360 - 50) = (590, 310) and
    // `high` is (690, 410).
    const Vec2 low = parentSize * anchorMin + offsetMin();
    const Vec2 high = parentSize * anchorMax + offsetMax();
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect layoutUpward(const GameObject& object, const std::function<Vec2(const Canvas*)>& canvasSize, Vec2& canvasOut) {
    // An object with a Canvas fills it; a RectTransform on that same object is not consulted.
    if (const auto* canvas = object.getComponent<Canvas>()) {
        canvasOut = canvasSize(canvas);
        return {0, 0, canvasOut.x, canvasOut.y};
    }
    Rect parent;
    if (const GameObject* up = object.parent()) {
        parent = layoutUpward(*up, canvasSize, canvasOut);
    } else {
        canvasOut = canvasSize(nullptr);
        parent = {0, 0, canvasOut.x, canvasOut.y};
    }
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parent;
    Rect own = rt->rectIn({parent.width, parent.height});
    own.x += parent.x;
    own.y += parent.y;
    return own;
}

Rect canvasRect(const GameObject& object) {
    Vec2 canvas;
    Rect r = layoutUpward(
        object, [](const Canvas* c) { return c ? c->referenceResolution : Vec2{1280, 720}; }, canvas);
    // A bottom edge at 20 with height 100 on a 720 high canvas becomes a top edge at 600.
    r.y = canvas.y - r.y - r.height;
    return r;
}

void RectTransform::describe(Describer<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin);
    d.field("anchorMax", &RectTransform::anchorMax);
    d.field("pivot", &RectTransform::pivot);
    d.field("anchoredPosition", &RectTransform::anchoredPosition);
    d.field("sizeDelta", &RectTransform::sizeDelta);
}
HB_COMPONENT(RectTransform);

}  // namespace hb
