/*
 * Registers the RearMirror component and describes its target image and picture size as named
 * fields.
 */
#include "platform/RearMirror.h"

#include "platform/ui/Image.h"

namespace hb {

void RearMirror::describe(Describer<RearMirror>& d) {
    d.field("glass", &RearMirror::glass);
    d.field("width", &RearMirror::width);
    d.field("height", &RearMirror::height);
}
HB_COMPONENT(RearMirror);

}  // namespace hb
