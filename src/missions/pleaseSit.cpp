/*
 * Seats a passenger who enters the trigger with the tag "pick" and this seat's number, then
 * updates its stop.
 */
#include "missions/pleaseSit.h"

#include <algorithm>

#include "missions/gateManager.h"
#include "missions/manController.h"
#include "missions/parkManager.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void pleaseSit::onTriggerEnter(Collider& other) {
    gateManager* gate = gateManager::instance.tryGet();
    if (!gate || !gate->open) return;
    GameObject& o = other.gameObject();
    if (!o.compareTag("pick")) return;
    auto* man = o.getComponent<manController>();
    if (!man || man->mySeatIndex != seat) return;
    o.transform.setPosition(transform().position());
    o.transform.setRotation(transform().rotation());
    o.transform.setParent(&transform());
    man->myState = hb::state::sit;
    parkManager& stop = man->myPickPoint.get();
    stop.myPassanger = std::max(0, stop.myPassanger - 1);
    man->drop = true;
    man->pointIndex = 0;
    // The changed tag fails the test above on a second entry, so nobody is counted twice.
    o.tag = "drop";
    // Comes last because activeBus reads the count lowered above.
    stop.activeBus();
}

void pleaseSit::describe(Describer<pleaseSit>& d) { d.field("seat", &pleaseSit::seat); }
HB_COMPONENT(pleaseSit);

}  // namespace hb
