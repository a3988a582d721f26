#include "platform/ui/Slider.h"

#include <algorithm>

namespace hb {

namespace {
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Slider::setValue(float v) {
    v = unit(v);
    if (v == value) return;
    value = v;
    // A listener that sets the slider again moves it but does not start another round.
    if (notifying_) return;
    notifying_ = true;
    onValueChanged.invoke(OpArg(value));
    notifying_ = false;
}

void Slider::setValueWithoutNotify(float v) { value = unit(v); }

void Slider::slide(float v) {
    if (isUsable()) setValue(v);
}

// The game may write anything into `value`; the bar never shows more than full or less than empty.
void Slider::lateUpdate() { value = unit(value); }

void Slider::describe(Describer<Slider>& d) {
    d.base<Selectable>();
    d.field("value", &Slider::value);
    d.field("onValueChanged", &Slider::onValueChanged);
    d.op("slide", &Slider::slide);
    d.op("setValue", &Slider::setValue);
}
HB_COMPONENT(Slider);

}  // namespace hb
