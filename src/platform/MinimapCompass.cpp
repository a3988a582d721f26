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
        for (Minimap* map : findObjectsOfType<Minimap>())
            if (map->compass.tryGet() == &gameObject()) followed = map->target.tryGet();
    }
    if (followed) show(followed->transform.eulerAngles().y);
}

}  // namespace hb
