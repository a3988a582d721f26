/*
 * Describes the canvas's reference resolution and sorting order as fields under their names.
 */
#include "platform/ui/Canvas.h"

namespace hb {

void Canvas::describe(Describer<Canvas>& d) {
    d.field("referenceResolution", &Canvas::referenceResolution);
    d.field("sortingOrder", &Canvas::sortingOrder);
}
HB_COMPONENT(Canvas);

}  // namespace hb
