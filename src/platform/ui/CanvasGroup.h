#pragma once
// Fades and locks a whole group of widgets: `alpha` multiplies the opacity of everything
// below the object, and a group that is not `interactable` makes every button below it
// ignore presses (the driving controls hidden during a cut scene).
#include "platform/Component.h"

namespace hb {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;

    static void describe(Describer<CanvasGroup>& d);
};

// False when a switched-on CanvasGroup on the object or above it is not interactable.
bool groupsAllowInteraction(const GameObject& object);

}  // namespace hb
