/*
 * Registers colliders with the physics world while they are enabled and binds their fields to
 * names through describe. Each shape describes the Collider base first, which brings in isTrigger,
 * then its own fields.
 */
#include "platform/PhysicsColliders.h"

#include "engine/physics/PhysicsWorld.h"
#include "platform/GameObject.h"
#include "platform/PhysicsRigidbody.h"

namespace hb {

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object and stops at the first Rigidbody, enabled or
    // not. A disabled body on a child therefore gives nullptr even when the parent has an enabled
    // one.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>()) return body->enabled() ? body : nullptr;
    return nullptr;
}

void Collider::onEnable() { engine::physicsWorld().addCollider(*this); }
void Collider::onDisable() {
    // A collider can be disabled when no physics world exists; then there is nothing to leave.
    if (auto* w = engine::physicsWorldIfAny()) w->removeCollider(*this);
}

void Collider::describe(Describer<Collider>& d) { d.field("isTrigger", &Collider::isTrigger); }

void BoxCollider::describe(Describer<BoxCollider>& d) {
    d.base<Collider>();
    d.field("center", &BoxCollider::center);
    d.field("size", &BoxCollider::size);
}
HB_COMPONENT(BoxCollider);

void SphereCollider::describe(Describer<SphereCollider>& d) {
    d.base<Collider>();
    d.field("center", &SphereCollider::center);
    d.field("radius", &SphereCollider::radius);
}
HB_COMPONENT(SphereCollider);

void CapsuleCollider::describe(Describer<CapsuleCollider>& d) {
    d.base<Collider>();
    d.field("center", &CapsuleCollider::center);
    d.field("radius", &CapsuleCollider::radius);
    d.field("height", &CapsuleCollider::height);
    d.field("direction", &CapsuleCollider::direction);
}
HB_COMPONENT(CapsuleCollider);

void HeightFieldCollider::describe(Describer<HeightFieldCollider>& d) {
    d.base<Collider>();
    d.field("samplesX", &HeightFieldCollider::samplesX);
    d.field("samplesZ", &HeightFieldCollider::samplesZ);
    d.field("size", &HeightFieldCollider::size);
    d.field("heights", &HeightFieldCollider::heights);
}
HB_COMPONENT(HeightFieldCollider);

}  // namespace hb
