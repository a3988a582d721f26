#include "platform/ui/Canvas.h"

#include "engine/ui/WidgetSystem.h"

namespace hb {

// A world with a canvas draws widgets and takes the pointer on them.
Canvas::Canvas() { engine::ensureWidgetSystem(); }

void Canvas::describe(Describer<Canvas>& d) {
    d.field("referenceResolution", &Canvas::referenceResolution);
    d.field("sortingOrder", &Canvas::sortingOrder);
}
HB_COMPONENT(Canvas);

}  // namespace hb
