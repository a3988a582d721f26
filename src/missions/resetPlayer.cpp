#include "missions/resetPlayer.h"

#include "missions/EuroTruckJoint.h"
#include "shared/LevelReports.h"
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

namespace {

// A reset puts the vehicle down at rest, not still rolling with the speed it had before.
void stopMotion(GameObject* object) {
    if (!object) return;
    if (Rigidbody* rb = object->getComponent<Rigidbody>()) {
        rb->velocity = {0, 0, 0};
        rb->angularVelocity = {0, 0, 0};
    }
}

void setKinematic(GameObject* object, bool on) {
    if (!object) return;
    if (Rigidbody* rb = object->getComponent<Rigidbody>()) rb->isKinematic = on;
}

}  // namespace

void resetPlayer::resetMe() {
    EuroTruckJoint* joint = EuroTruckJoint::instance.tryGet();
    if (!joint || !joint->attached) {
        LevelReports::setPlayerPosition(LevelReports::currentLevel());
        stopMotion(currentPlayer ? currentPlayer.tryGet() : LevelReports::currentTruck());
        return;
    }
    if (!currentCheckPoint) {
        // Coupled but no checkpoint passed yet: nowhere to go, the truck stays as it is.
        Log::warning("resetPlayer: no checkpoint passed yet; the truck stays where it is");
        return;
    }
    GameObject& truck = currentPlayer.get();
    setKinematic(&truck, true);
    truck.transform.setPosition(currentCheckPoint->transform.position());
    truck.transform.setRotation(currentCheckPoint->transform.rotation());
    // The coupled trailer comes along, in its coupled pose behind the truck; left where it was,
    // it would drag the truck away from the checkpoint through the hitch.
    GameObject* trailer = joint->trailer.tryGet();
    if (trailer && joint->trailerPoint) {
        setKinematic(trailer, true);
        trailer->transform.setPosition(joint->trailerPoint->transform.position());
        trailer->transform.setRotation(joint->trailerPoint->transform.rotation());
        stopMotion(trailer);
        setKinematic(trailer, false);
    }
    stopMotion(&truck);
    setKinematic(&truck, false);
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
