/*
 * Copies the slider's value to the picture once a frame when both references are live; the value
 * is passed unscaled, so the slider's range has to match the fill's.
 */
#include "menus/SliderFill.h"

namespace hb {

void SliderFill::lateUpdate() {
    Slider* s = slider.tryGet();
    Image* f = fill.tryGet();
    if (s && f) f->setFillAmount(s->value);
}

void SliderFill::describe(Describer<SliderFill>& d) {
    d.field("slider", &SliderFill::slider);
    d.field("fill", &SliderFill::fill);
}
HB_COMPONENT(SliderFill);

}  // namespace hb
