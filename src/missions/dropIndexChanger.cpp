/*
 * Advances a passenger's pointIndex when it enters the point it is due at, and marks it arrived at
 * the end of the path.
 */
#include "missions/dropIndexChanger.h"

#include "missions/manController.h"
#include "missions/myWayPoints.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void dropIndexChanger::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.tag != myTag) return;
    Log::info(o.tag);
    auto* man = o.getComponent<manController>();
    // After the first pass pointIndex no longer equals index, so entering again changes nothing.
    if (!man || man->pointIndex != index) return;
    // With four way points, point 3 moves the passenger to 4, which equals the length, so it has
    // arrived.
    man->pointIndex = index + 1;
    // Measured against the forward boarding path, whichever path the point belongs to.
    if (index + 1 >= myWayPoints::instance->allWayPoints.length()) man->arrived = true;
}

void dropIndexChanger::describe(Describer<dropIndexChanger>& d) {
    d.field("index", &dropIndexChanger::index);
    d.field("myTag", &dropIndexChanger::myTag);
}
HB_COMPONENT(dropIndexChanger);

}  // namespace hb
