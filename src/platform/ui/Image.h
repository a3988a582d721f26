#pragma once
// A picture or a plain coloured panel. Switching the component off hides it; `color.a` is its
// opacity. `fillAmount` shows only that fraction of it (loading bars, timers), always kept
// between 0 and 1: write it freely, it is clamped by setFillAmount() at once and by the
// component itself before the frame is drawn.
#include <string>

#include "platform/Component.h"

namespace hb {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    Color color = Color::white();
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Name of the picture; empty draws a plain rectangle of `color`.
    std::string sprite;

    void setFillAmount(float amount);
    void lateUpdate() override;

    static void describe(Describer<Image>& d);
};

}  // namespace hb
