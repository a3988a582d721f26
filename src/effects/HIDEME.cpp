/*
 * Switches off the object it sits on, through an operation that scene events can call.
 */
#include "effects/HIDEME.h"

#include "platform/GameObject.h"

namespace hb {

void HIDEME::hideMe() { gameObject().setActive(false); }

void HIDEME::describe(hb::Describer<HIDEME>& d) { d.op("hideMe", &HIDEME::hideMe); }
HB_COMPONENT(HIDEME);

}  // namespace hb
