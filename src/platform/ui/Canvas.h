#pragma once
// The root of a tree of widgets. Layout below it is measured in canvas units: the canvas is
// `referenceResolution` wide and high, whatever the window; the drawing scales it to fit.
#include "platform/Component.h"

namespace hb {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    // Canvases with a higher order are drawn over those with a lower one.
    int sortingOrder = 0;

    static void describe(Describer<Canvas>& d);
};

}  // namespace hb
