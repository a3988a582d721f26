#pragma once
// Where widgets land in a frame of a given size. A canvas is laid out at its reference
// resolution's scale fitted to the frame: the scale is the geometric mean of the width and
// height ratios, and the canvas takes the frame's own shape at that scale, so a widget anchored
// to a corner stays in that corner on a wide or tall window while circles stay round. At the
// reference shape (a 1280 x 720 canvas in a 16:9 frame) this is canvasRect() scaled up exactly.
#include "platform/GameObject.h"
#include "platform/ui/Rect.h"

namespace hb::engine::ui {

struct CanvasFit {
    float scale = 1;         // frame pixels per canvas unit
    float width = 1280;      // the canvas's size in its units at the frame's shape
    float height = 720;
};

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, int frameWidth, int frameHeight);

// The object's rectangle in frame pixels (top-left origin, y down), and the scale of its canvas.
Rect frameRect(const GameObject& object, int frameWidth, int frameHeight, float* scale = nullptr);

}  // namespace hb::engine::ui
