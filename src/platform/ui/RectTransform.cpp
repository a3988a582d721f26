#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hb {

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

void RectTransform::setOffsets(Vec2 lowerLeft, Vec2 upperRight) {
    sizeDelta = upperRight - lowerLeft;
    anchoredPosition = lowerLeft + sizeDelta * pivot;
}

Rect RectTransform::rectIn(Vec2 parentSize) const {
    const Vec2 low = parentSize * anchorMin + offsetMin();
    const Vec2 high = parentSize * anchorMax + offsetMax();
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

namespace {

// The rectangle in y-up canvas units and the height of the canvas it lies on.
Rect upwardRect(const GameObject& object, float& canvasHeight) {
    if (const auto* canvas = object.getComponent<Canvas>()) {
        canvasHeight = canvas->referenceResolution.y;
        return {0, 0, canvas->referenceResolution.x, canvas->referenceResolution.y};
    }
    Rect parent{0, 0, 1280, 720};
    canvasHeight = 720;
    if (const GameObject* up = object.parent()) parent = upwardRect(*up, canvasHeight);
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parent;
    Rect own = rt->rectIn({parent.width, parent.height});
    own.x += parent.x;
    own.y += parent.y;
    return own;
}

}  // namespace

Rect canvasRect(const GameObject& object) {
    float canvasHeight = 0;
    Rect r = upwardRect(object, canvasHeight);
    r.y = canvasHeight - r.y - r.height;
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
