/*
 * Makes one bus's walkway sets reachable through a shared reference. awake overwrites that
 * reference, so the component that wakes last wins.
 */
#include "missions/myWayPoints.h"
#include "platform/GameObject.h"

namespace hb {

Ref<myWayPoints> myWayPoints::instance;

void myWayPoints::awake() { instance = this; }

void myWayPoints::describe(Describer<myWayPoints>& d) {
    d.shared("instance", &myWayPoints::instance);
    d.field("allWayPoints", &myWayPoints::allWayPoints);
    d.field("dropWayPoints", &myWayPoints::dropWayPoints);
    d.field("secondWayPoints", &myWayPoints::secondWayPoints);
}
HB_COMPONENT(myWayPoints);

}  // namespace hb
