/*
 * Combines the widget's own switch, its active state and the canvas groups around it into one
 * answer.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace hb {

bool Selectable::isUsable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

void Selectable::describe(Describer<Selectable>& d) { d.field("interactable", &Selectable::interactable); }

}  // namespace hb
