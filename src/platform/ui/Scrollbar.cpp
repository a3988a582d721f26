#include "platform/ui/Scrollbar.h"

#include <algorithm>

namespace hb {

void Scrollbar::setValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    if (notifying_) return;
    notifying_ = true;
    onValueChanged.invoke(OpArg(value));
    notifying_ = false;
}

void Scrollbar::slide(float v) {
    if (isUsable()) setValue(v);
}

// Buttons add and subtract steps freely; the handle stops at the ends of the track.
void Scrollbar::lateUpdate() {
    value = std::clamp(value, 0.0f, 1.0f);
    size = std::clamp(size, 0.0f, 1.0f);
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
