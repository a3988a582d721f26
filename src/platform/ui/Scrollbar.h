#pragma once
// A scroll bar: `value` from 0 to 1 is where its handle stands, `size` (0 to 1) how much of
// the track the handle covers. The level list's bar is moved by arrow buttons writing `value`;
// the gear lever uses one as a two-position switch. A player's drag runs `onValueChanged`.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace hb {

class Scrollbar : public Selectable {
public:
    float value = 0;
    float size = 0.2f;
    Event onValueChanged;

    // Moves the handle (clamped to 0..1) and runs `onValueChanged` when the value changed.
    void setValue(float v);
    // A player's drag to `v`: ignored while the bar cannot be used (see Selectable).
    void slide(float v);

    void lateUpdate() override;

    static void describe(Describer<Scrollbar>& d);

private:
    bool notifying_ = false;
};

}  // namespace hb
