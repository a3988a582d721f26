#include "platform/ui/Scrollbar.h"

#include "platform/ui/UnitValue.h"

namespace hb {

void Scrollbar::setValue(float v) { moveUnitValue(value, v, onValueChanged, notifying_); }

void Scrollbar::slide(float v) {
    if (isUsable()) setValue(v);
}

// Buttons add and subtract steps freely; the handle stops at the ends of the track.
void Scrollbar::lateUpdate() {
    value = unitValue(value);
    size = unitValue(size);
}

void Scrollbar::describe(Describer<Scrollbar>& d) {
    d.base<Selectable>();
    d.field("value", &Scrollbar::value);
    d.field("size", &Scrollbar::size);
    d.field("onValueChanged", &Scrollbar::onValueChanged);
    d.op("slide", &Scrollbar::slide);
    d.op("setValue", &Scrollbar::setValue);
}
HB_COMPONENT(Scrollbar);

}  // namespace hb
