#pragma once
// Shows a slider's value as the fill of a picture laid over its bar (the garage's performance
// bars), since the widget drawing paints a slider's bar but not how full it is.
#include "platform/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace hb {

class SliderFill : public Component {
public:
    Ref<Slider> slider;
    Ref<Image> fill;

    void lateUpdate() override;

    static void describe(Describer<SliderFill>& d);
};

}  // namespace hb
