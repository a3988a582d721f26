#include "missions/resetPlayer.h"

#include "missions/EuroTruckJoint.h"
#include "missions/LevelReports.h"
#include "missions/checkPointgeter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsRigidbody.h"

namespace hb {

void resetPlayer::start() { invoke("getCurrentTruck", 0.5f); }

void resetPlayer::getCurrentTruck() {
    currentPlayer = LevelReports::currentTruck();
    checkpointergetter->resetPlayr = this;
}

void resetPlayer::resetMe() {
    EuroTruckJoint* joint = EuroTruckJoint::instance.tryGet();
    if (!joint || !joint->attached) {
        LevelReports::setPlayerPosition(LevelReports::currentLevel());
        return;
    }
    if (!currentCheckPoint) {
        // Coupled but no checkpoint passed yet: nowhere to go, the truck stays as it is.
        Log::warning("resetPlayer: no checkpoint passed yet; the truck stays where it is");
        return;
    }
    GameObject& truck = currentPlayer.get();
    Rigidbody* rb = truck.getComponent<Rigidbody>();
    if (rb) rb->isKinematic = true;
    truck.transform.setPosition(currentCheckPoint->transform.position());
    truck.transform.setRotation(currentCheckPoint->transform.rotation());
    if (rb) {
        // Put down at rest, not still rolling with the speed it had before the reset.
        rb->velocity = {0, 0, 0};
        rb->angularVelocity = {0, 0, 0};
        rb->isKinematic = false;
    }
}

void resetPlayer::describe(Describer<resetPlayer>& d) {
    d.field("currentCheckPoint", &resetPlayer::currentCheckPoint);
    d.field("currentPlayer", &resetPlayer::currentPlayer);
    d.field("checkpointergetter", &resetPlayer::checkpointergetter);
    d.op("getCurrentTruck", &resetPlayer::getCurrentTruck);
    d.op("resetMe", &resetPlayer::resetMe);
}
HB_COMPONENT(resetPlayer);

}  // namespace hb
