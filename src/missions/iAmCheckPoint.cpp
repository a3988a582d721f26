/*
 * Stores its own object in mReset whenever something tagged "Player" enters, so the checkpoint
 * entered last counts, even if it lies further back.
 */
#include "missions/iAmCheckPoint.h"

#include "missions/resetPlayer.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void iAmCheckPoint::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) mReset->currentCheckPoint = &gameObject();
}

void iAmCheckPoint::describe(Describer<iAmCheckPoint>& d) {
    d.field("mReset", &iAmCheckPoint::mReset);
}
HB_COMPONENT(iAmCheckPoint);

}  // namespace hb
