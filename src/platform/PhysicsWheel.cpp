/*
 * Gives the game the wheel state that the physics world leaves in contact_ after each step: the
 * ground hit and the pose for drawing. Both only read that state, so between steps they repeat the
 * same answer.
 */
#include "platform/PhysicsWheel.h"

#include "platform/GameObject.h"

namespace hb {

void WheelCollider::describe(Describer<WheelCollider>& d) {
    d.base<Collider>();
    d.field("center", &WheelCollider::center);
    d.field("radius", &WheelCollider::radius);
    d.field("mass", &WheelCollider::mass);
    d.field("suspensionDistance", &WheelCollider::suspensionDistance);
    d.field("suspensionSpring", &WheelCollider::suspensionSpring);
    d.field("suspensionDamper", &WheelCollider::suspensionDamper);
    d.field("friction", &WheelCollider::friction);
    d.field("rollInfluence", &WheelCollider::rollInfluence);
    d.field("motorTorque", &WheelCollider::motorTorque);
    d.field("brakeTorque", &WheelCollider::brakeTorque);
    d.field("steerAngle", &WheelCollider::steerAngle);
    d.field("rpm", &WheelCollider::rpm);
    d.field("isGrounded", &WheelCollider::isGrounded);
}
HB_COMPONENT(WheelCollider);

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // Off the ground `hit` is left untouched, so check the result before reading it.
    if (!contact_.valid) return false;
    hit = contact_.hit;
    // The collider handed out comes from the Ref and replaces the pointer in the copied hit.
    hit.collider = contact_.collider.tryGet();
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    if (contact_.poseValid) {
        position = contact_.posePosition;
        rotation = contact_.poseRotation;
        return;
    }
    // Not simulated yet (no body, or before the first step): the wheel hangs at full travel.
    const Transform& t = transform();
    rotation = t.rotation() * math::euler(0, steerAngle, 0);
    // A suspensionDistance of 0.3 puts the wheel 0.3 below its centre point along the object's up
    // axis.
    position = t.transformPoint(center) - t.up() * suspensionDistance;
}

}  // namespace hb
