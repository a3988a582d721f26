#include "platform/ui/Slider.h"

#include "platform/ui/UnitValue.h"

namespace hb {

void Slider::setValue(float v) { moveUnitValue(value, v, onValueChanged, notifying_); }

void Slider::setValueWithoutNotify(float v) { value = unitValue(v); }

void Slider::slide(float v) {
    if (isUsable()) setValue(v);
}

// The game may write anything into `value`; the bar never shows more than full or less than empty.
void Slider::lateUpdate() { value = unitValue(value); }

void Slider::describe(Describer<Slider>& d) {
    d.base<Selectable>();
    d.field("value", &Slider::value);
    d.field("onValueChanged", &Slider::onValueChanged);
    d.op("slide", &Slider::slide);
    d.op("setValue", &Slider::setValue);
}
HB_COMPONENT(Slider);

}  // namespace hb
