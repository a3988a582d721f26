/*
 * Switches the path follower between two speeds as an object tagged "Player" stays in or leaves
 * the trigger.
 */
#include "missions/controller.h"

#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void controller::start() { mMove = getComponent<PathFollower>(); }

void controller::onTriggerStay(Collider& other) {
    // Set again at each stay callback, so a different speed given meanwhile does not last while
    // the player is inside.
    if (other.gameObject().compareTag("Player")) mMove->setSpeed(stopSpeed);
}

void controller::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) mMove->setSpeed(moveSpeed);
}

void controller::describe(Describer<controller>& d) {
    d.field("mMove", &controller::mMove);
    d.field("stopSpeed", &controller::stopSpeed);
    d.field("moveSpeed", &controller::moveSpeed);
}
HB_COMPONENT(controller);

}  // namespace hb
