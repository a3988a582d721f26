#pragma once
// A push button. A player's press (a click on the desktop, `click` in a script) runs the
// `onClick` bindings in order, unless the button cannot be used (see Selectable).
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace hb {

class Button : public Selectable {
public:
    Event onClick;

    void press();
    // Presses that did something, for the drawing's feedback and for tests.
    int pressCount() const { return presses_; }

    static void describe(Describer<Button>& d);

private:
    int presses_ = 0;
};

}  // namespace hb
