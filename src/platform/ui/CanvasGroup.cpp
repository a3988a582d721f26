/*
 * Tells whether the groups on an object and its ancestors let it be used.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace hb {

bool groupsAllowInteraction(const GameObject& object) {
    // One locked group anywhere up the chain outweighs interactable ones nearer the object.
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

void CanvasGroup::describe(Describer<CanvasGroup>& d) {
    d.field("alpha", &CanvasGroup::alpha);
    d.field("interactable", &CanvasGroup::interactable);
}
HB_COMPONENT(CanvasGroup);

}  // namespace hb
