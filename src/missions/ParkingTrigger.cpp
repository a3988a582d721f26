/*
 * Turns trigger contacts of the truck or trailer into one of the two flags that ParkingManager
 * reads. A flag rises only while EuroTruckJoint reports a coupled trailer, and falls when either
 * vehicle part leaves.
 */
#include "missions/ParkingTrigger.h"

#include "missions/EuroTruckJoint.h"
#include "missions/ParkingManager.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

namespace {
bool truckOrTrailer(const Collider& c) {
    const GameObject& o = c.gameObject();
    return o.compareTag("Player") || o.compareTag("Trailer");
}
}  // namespace

void ParkingTrigger::setFlag(bool on) {
    if (tNum == 2) tManager->t2 = on;
    else if (tNum == 1) tManager->t1 = on;
}

void ParkingTrigger::onTriggerStay(Collider& other) {
    if (!truckOrTrailer(other)) return;
    EuroTruckJoint* joint = EuroTruckJoint::instance.tryGet();
    if (joint && joint->attached) {
        setFlag(true);
        return;
    }
    // Without a coupled trailer the bay never counts the truck; the warning stays up.
    warning->gameObject().setActive(true);
}

// If the truck leaves while the coupled trailer is still inside, the trailer's next stay call
// raises the flag again.
void ParkingTrigger::onTriggerExit(Collider& other) {
    if (truckOrTrailer(other)) setFlag(false);
}

void ParkingTrigger::describe(Describer<ParkingTrigger>& d) {
    d.field("tNum", &ParkingTrigger::tNum);
    d.field("warning", &ParkingTrigger::warning);
    d.field("tManager", &ParkingTrigger::tManager);
}
HB_COMPONENT(ParkingTrigger);

}  // namespace hb
