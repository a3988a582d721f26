/*
 * Describes the outline's colour and distance as fields; nothing is drawn here.
 */
#include "platform/ui/Outline.h"

namespace hb {

void Outline::describe(Describer<Outline>& d) {
    d.field("effectColor", &Outline::effectColor);
    d.field("effectDistance", &Outline::effectDistance);
}
HB_COMPONENT(Outline);

}  // namespace hb
