/*
 * Deactivates its own object when the scene calls the fadeOut operation.
 */
#include "effects/fade.h"

#include "platform/GameObject.h"

namespace hb {

void fade::fadeOut() { gameObject().setActive(false); }

void fade::describe(hb::Describer<fade>& d) { d.op("fadeOut", &fade::fadeOut); }
HB_COMPONENT(fade);

}  // namespace hb
