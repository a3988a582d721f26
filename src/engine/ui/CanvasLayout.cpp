#include "engine/ui/CanvasLayout.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hb::engine::ui {

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, int frameWidth, int frameHeight) {
    CanvasFit fit;
    if (referenceWidth <= 0 || referenceHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return fit;
    const float w = static_cast<float>(frameWidth), h = static_cast<float>(frameHeight);
    fit.scale = std::sqrt((w / referenceWidth) * (h / referenceHeight));
    fit.width = w / fit.scale;
    fit.height = h / fit.scale;
    return fit;
}

namespace {

// The rectangle in y-up canvas units, with the canvas's fit.
Rect upward(const GameObject& object, int fw, int fh, CanvasFit& fit) {
    if (const auto* canvas = object.getComponent<Canvas>()) {
        fit = fitCanvas(canvas->referenceResolution.x, canvas->referenceResolution.y, fw, fh);
        return {0, 0, fit.width, fit.height};
    }
    Rect parent;
    if (const GameObject* up = object.parent()) {
        parent = upward(*up, fw, fh, fit);
    } else {
        fit = fitCanvas(1280, 720, fw, fh);
        parent = {0, 0, fit.width, fit.height};
    }
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parent;
    Rect own = rt->rectIn({parent.width, parent.height});
    own.x += parent.x;
    own.y += parent.y;
    return own;
}

}  // namespace

Rect frameRect(const GameObject& object, int frameWidth, int frameHeight, float* scale) {
    CanvasFit fit;
    Rect r = upward(object, frameWidth, frameHeight, fit);
    if (scale) *scale = fit.scale;
    return {r.x * fit.scale, (fit.height - r.y - r.height) * fit.scale, r.width * fit.scale,
            r.height * fit.scale};
}

}  // namespace hb::engine::ui
