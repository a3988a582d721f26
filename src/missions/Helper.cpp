/*
 * Points an arrow object at the object tagged "ParkPlace" and switches its renderer off once that
 * place is near. The start routine finds the target and raises Started, which update waits for; in
 * the "Garage" scene the whole object is destroyed instead.
 */
#include "missions/Helper.h"

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/SceneManager.h"

namespace hb {

void Helper::start() { startRoutine("Start", startUp()); }

Routine Helper::startUp() {
    // The vehicle store shows the vehicles without a road to guide along.
    if (SceneManager::activeSceneName() == "Garage") {
        destroy(gameObject());
        co_return;
    }
    // Until this wait ends Started stays false, so update leaves the arrow untouched.
    co_await waitSeconds(0.02f);
    Started = true;
    Target = findWithTag("ParkPlace");
}

void Helper::update() {
    if (!Started) return;
    // Only the heading counts: no pitch, no roll.
    transform().setRotation(math::euler(0, transform().eulerAngles().y, 0));
    if (!Target) return;
    const Vec3 here = transform().position();
    const Vec3 there = Target->transform.position();
    // Height counts in this distance: 3 across and 4 up measure 5.
    if (glm::distance(here, there) <= DistanceToHide) {
        if (auto* renderer = getComponentInChildren<MeshRenderer>()) renderer->setEnabled(false);
    } else {
        transform().lookAt(there);
    }
}

void Helper::describe(Describer<Helper>& d) {
    d.field("Target", &Helper::Target);
    d.field("DistanceToHide", &Helper::DistanceToHide);
    d.field("Started", &Helper::Started);
}
HB_COMPONENT(Helper);

}  // namespace hb
