#include "platform/ui/Image.h"

namespace hb {

void Image::setFillAmount(float amount) { fillAmount = math::clamp01(amount); }

// After every frame hook has written it, before drawing.
void Image::lateUpdate() { fillAmount = math::clamp01(fillAmount); }

void Image::describe(Describer<Image>& d) {
    d.field("color", &Image::color);
    d.field("fillAmount", &Image::fillAmount);
    d.field("fillMethod", &Image::fillMethod);
    d.field("sprite", &Image::sprite);
}
HB_COMPONENT(Image);

}  // namespace hb
