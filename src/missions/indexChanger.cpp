/*
 * Moves a passenger along its walkway by raising the pointIndex that manController steers by. Past
 * the end of its path the passenger is marked arrived, and a counting point also reports it to its
 * drop stop.
 */
#include "missions/indexChanger.h"

#include "missions/manController.h"
#include "missions/myWayPoints.h"
#include "missions/parkManager.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void indexChanger::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.tag != myTag) return;
    auto* man = o.getComponent<manController>();
    if (!man) return;
    controller = man;
    // Points are taken in order; one reached out of turn changes nothing.
    if (man->pointIndex != index) return;
    man->pointIndex += 1;
    const myWayPoints& ways = myWayPoints::instance.get();
    // A passenger without a pick-up stop is measured against the forward path.
    const bool reverse = man->myPickPoint && man->myPickPoint->parkiReverse;
    if ((!reverse && man->pointIndex >= ways.allWayPoints.length()) ||
        (reverse && man->pointIndex >= ways.secondWayPoints.length()))
        man->arrived = true;
    if (thisIsDroper) {
        // The new tag keeps the passenger from being counted twice, unless myTag is itself
        // "change"; manController accepts "change" as well as "drop", so it walks on.
        o.tag = "change";
        parkManager& stop = man->myDropPoint.get();
        // Counted first, so that activeBus already finds this passenger in drops.
        stop.drops += 1;
        stop.activeBus();
    }
}

void indexChanger::describe(Describer<indexChanger>& d) {
    d.field("index", &indexChanger::index);
    d.field("myTag", &indexChanger::myTag);
    d.field("thisIsDroper", &indexChanger::thisIsDroper);
    d.field("controller", &indexChanger::controller);
}
HB_COMPONENT(indexChanger);

}  // namespace hb
