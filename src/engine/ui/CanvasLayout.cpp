/*
 * Fits a canvas to the frame and maps widget rectangles from canvas units to frame pixels through
 * that fit.
 */
#include "engine/ui/CanvasLayout.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hb::engine::ui {

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, int frameWidth, int frameHeight) {
    CanvasFit fit;
    if (referenceWidth <= 0 || referenceHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return fit;
    const float w = static_cast<float>(frameWidth), h = static_cast<float>(frameHeight);
    // Width times height in canvas units stays that of the reference: 1280 x 720 in a 1920 x 720
    // frame gives sqrt(1.5 * 1), about 1.22, and a canvas of about 1568 x 588.
    fit.scale = std::sqrt((w / referenceWidth) * (h / referenceHeight));
    fit.width = w / fit.scale;
    fit.height = h / fit.scale;
    return fit;
}

Rect frameRect(const GameObject& object, int frameWidth, int frameHeight, float* scale) {
    CanvasFit fit;
    Vec2 canvas;
    // The canvas fitted to the frame: the layout walk is RectTransform's.
    Rect r = layoutUpward(
        object,
        [&](const Canvas* c) {
            const Vec2 reference = c ? c->referenceResolution : Vec2{1280, 720};
            fit = fitCanvas(reference.x, reference.y, frameWidth, frameHeight);
            return Vec2{fit.width, fit.height};
        },
        canvas);
    if (scale) *scale = fit.scale;
    // The layout's y grows upward, so the top edge is measured down from the canvas height: y 20
    // and height 50 on 720 give 650 before scaling.
    return {r.x * fit.scale, (fit.height - r.y - r.height) * fit.scale, r.width * fit.scale,
            r.height * fit.scale};
}

}  // namespace hb::engine::ui
