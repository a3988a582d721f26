#pragma once
// A slider: a handle on a bar, `value` from 0 (left) to 1 (right). The game writes `value` to
// show a quantity (a vehicle's speed bar); a player drags it, which runs `onValueChanged` with
// the new value. Writing the field from code is silent; setValue() tells the listeners.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace hb {

class Slider : public Selectable {
public:
    float value = 0;
    Event onValueChanged;

    // Moves the handle (clamped to 0..1) and runs `onValueChanged` when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // A player's drag to `v`: ignored while the slider cannot be used (see Selectable).
    void slide(float v);

    void lateUpdate() override;

    static void describe(Describer<Slider>& d);

private:
    bool notifying_ = false;
};

}  // namespace hb
