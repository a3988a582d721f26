#include "missions/standUpright.h"

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace hb {

void standUpright::lateUpdate() {
    const Transform* walker = transform().parent();
    if (!walker) return;
    Vec3 ahead = walker->forward();
    ahead.y = 0;
    // Looking straight up or down keeps the last heading.
    if (glm::length(ahead) < 1e-4f) return;
    transform().setRotation(math::lookRotation(glm::normalize(ahead)));
}

void standUpright::describe(Describer<standUpright>&) {}
HB_COMPONENT(standUpright);

}  // namespace hb
