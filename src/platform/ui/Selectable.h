#pragma once
// What every widget a player can use shares: a player reaches it only while its object is
// active in the hierarchy, the component is switched on, it is `interactable`, and no
// CanvasGroup above it locks it. Presses and picks that fail this do nothing at all.
#include "platform/Component.h"

namespace hb {

class Selectable : public Component {
public:
    bool interactable = true;

    bool isUsable() const;
    // A player could press it now: it is usable, and a finger on the middle of it would reach
    // it, because it is drawn, not faded out and not covered by a panel, a picture, a label or
    // an ad lying over it.
    bool isReachable() const;

    static void describe(Describer<Selectable>& d);
};

}  // namespace hb
