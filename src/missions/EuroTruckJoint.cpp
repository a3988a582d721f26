/*
 * Couples the trailer when a collider tagged Joint_01 enters the trigger. The steps run in order:
 * the trailer is posed, the towing truck is found if none was assigned, the joint is connected,
 * and the truck's trailerAttached is told. The newest instance to wake is the one others reach
 * through the static reference.
 */
#include "missions/EuroTruckJoint.h"

#include "missions/trailerAttached.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"
#include "platform/PhysicsRigidbody.h"

namespace hb {

Ref<EuroTruckJoint> EuroTruckJoint::instance;

void EuroTruckJoint::awake() { instance = this; }

void EuroTruckJoint::onTriggerEnter(Collider& other) {
    const GameObject& entering = other.gameObject();
    Log::info("name ==" + entering.tag);
    // The tag is read from the entering collider's own object, not from the body it belongs to.
    if (entering.tag != "Joint_01") return;
    boundary->setActive(false);
    // Posed before the joint is connected, so the trailer is already lined up when the link takes
    // hold.
    trailer->transform.setPosition(trailerPoint->transform.position());
    trailer->transform.setRotation(trailerPoint->transform.rotation());
    // The gameplay scene holds five vehicles and keeps one: left empty, the towing truck is
    // the one whose coupling point came in.
    if (!TruckEngine)
        if (Rigidbody* towing = other.attachedRigidbody()) TruckEngine = &towing->gameObject();
    // Has to follow the truck lookup above, as the component is taken from whichever truck was
    // found. A parent assigned beforehand is kept.
    if (!parent && TruckEngine) parent = TruckEngine->getComponent<trailerAttached>();
    _ConfigurableJoint->connectedBody = TruckEngine->getComponent<Rigidbody>();
    parent->attached = true;
    parent->setCamera();
    attached = true;
    // A second coupling finds the arrow already gone.
    if (arrow) destroy(*arrow);
}

void EuroTruckJoint::describe(Describer<EuroTruckJoint>& d) {
    d.shared("instance", &EuroTruckJoint::instance);
    d.field("_ConfigurableJoint", &EuroTruckJoint::_ConfigurableJoint);
    d.field("TruckEngine", &EuroTruckJoint::TruckEngine);
    d.field("parent", &EuroTruckJoint::parent);
    d.field("attached", &EuroTruckJoint::attached);
    d.field("arrow", &EuroTruckJoint::arrow);
    d.field("trailerPoint", &EuroTruckJoint::trailerPoint);
    d.field("trailer", &EuroTruckJoint::trailer);
    d.field("boundary", &EuroTruckJoint::boundary);
}
HB_COMPONENT(EuroTruckJoint);

}  // namespace hb
