/*
 * Turns a needle to the yaw of its own target or, failing that, of the target of a map that names
 * it. The list of maps is kept between frames and rebuilt when Minimap::changes moves.
 */
#include "platform/MinimapCompass.h"

#include "platform/GameObject.h"
#include "platform/Minimap.h"

namespace hb {

void MinimapCompass::describe(Describer<MinimapCompass>& d) {
    d.field("target", &MinimapCompass::target);
    d.field("heading", &MinimapCompass::heading);
}
HB_COMPONENT(MinimapCompass);

void MinimapCompass::show(float degrees) {
    heading = degrees;
    transform().setLocalEulerAngles({0, 0, -degrees});
}

void MinimapCompass::lateUpdate() {
    GameObject* followed = target.tryGet();
    if (!followed) {
        if (mapsSeen_ != Minimap::changes) {
            mapsSeen_ = Minimap::changes;
            maps_.clear();
            for (Minimap* map : findObjectsOfType<Minimap>()) maps_.emplace_back(map);
        }
        // The search does not stop at a match, so the last active map naming this object decides.
        for (const Ref<Minimap>& ref : maps_) {
            Minimap* map = ref.tryGet();
            if (map && map->isActiveAndEnabled() && map->compass.tryGet() == &gameObject())
                followed = map->target.tryGet();
        }
    }
    // With nothing to follow, the needle keeps its last heading.
    if (followed) show(followed->transform.eulerAngles().y);
}

}  // namespace hb
