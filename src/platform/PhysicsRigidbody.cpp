/*
 * Gathers what the game asks of a body into pending_, which the physics world drains at its step.
 * Nothing here moves the object or changes velocity, so a force added now shows in neither until a
 * step has run. Enabling and disabling add the body to the world and remove it.
 */
#include "platform/PhysicsRigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "platform/GameObject.h"

namespace hb {

void Rigidbody::describe(Describer<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass);
    d.field("drag", &Rigidbody::drag);
    d.field("angularDrag", &Rigidbody::angularDrag);
    d.field("useGravity", &Rigidbody::useGravity);
    d.field("isKinematic", &Rigidbody::isKinematic);
    d.field("velocity", &Rigidbody::velocity);
    d.field("angularVelocity", &Rigidbody::angularVelocity);
    d.field("centerOfMass", &Rigidbody::centerOfMass);
    d.op("wakeUp", &Rigidbody::wakeUp);
}
HB_COMPONENT(Rigidbody);

void Rigidbody::onEnable() { engine::physicsWorld().addBody(*this); }
void Rigidbody::onDisable() {
    if (auto* w = engine::physicsWorldIfAny()) w->removeBody(*this);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    // Four modes share two sums. The modes that ignore mass are multiplied by it here: with mass
    // 2, an Acceleration of 3 adds a force of 6. The mass is read at the call, so changing it
    // later does not rescale what is already summed.
    switch (mode) {
    case ForceMode::Force: pending_.force += force; break;
    case ForceMode::Acceleration: pending_.force += force * mass; break;
    case ForceMode::Impulse: pending_.impulse += force; break;
    case ForceMode::VelocityChange: pending_.impulse += force * mass; break;
    }
    pending_.wake = true;
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    // Acceleration and velocity-change torques are taken as given per unit mass; the body's
    // true inertia is Bullet's business.
    switch (mode) {
    case ForceMode::Force: pending_.torque += torque; break;
    case ForceMode::Acceleration: pending_.torque += torque * mass; break;
    case ForceMode::Impulse: pending_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending_.angularImpulse += torque * mass; break;
    }
    pending_.wake = true;
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    addForce(force, mode);
    // The lever arm runs from the centre of mass, so a force through it adds no torque. A force
    // (0, 0, 10) applied 2 m along x adds torque (0, -20, 0).
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(const Vec3& position) {
    // Unlike forces, targets do not add up: the last call before the step wins. Position and
    // rotation have separate flags, so either can be asked for alone.
    pending_.movePosition = true;
    pending_.targetPosition = position;
    pending_.wake = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    pending_.moveRotation = true;
    pending_.targetRotation = rotation;
    pending_.wake = true;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass;
}

Vec3 Rigidbody::getPointVelocity(const Vec3& worldPoint) const {
    return velocity + glm::cross(angularVelocity, worldPoint - worldCenterOfMass());
}

void Rigidbody::wakeUp() { pending_.wake = true; }

}  // namespace hb
