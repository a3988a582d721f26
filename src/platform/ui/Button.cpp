/*
 * Counts a usable press before running `onClick`, so a listener reading pressCount() already sees
 * it.
 */
#include "platform/ui/Button.h"

namespace hb {

void Button::press() {
    if (!isUsable()) return;
    ++presses_;
    onClick.invoke();
}

void Button::describe(Describer<Button>& d) {
    d.base<Selectable>();
    d.field("onClick", &Button::onClick);
    d.op("press", &Button::press);
}
HB_COMPONENT(Button);

}  // namespace hb
