// Wheels: each wheeled body gets a Bullet raycast vehicle whose wheels follow the wheel
// colliders' settings, and the colliders learn their ground hits, spin and visible pose.
#include <algorithm>
#include <cmath>
#include <vector>


#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsRays.h"
#include "engine/physics/PhysicsShapes.h"
#include "platform/PhysicsWheel.h"
#include "platform/Time.h"

namespace hb::engine::physics {

namespace {

constexpr float kTwoPi = 6.283185307179586f;

// The nearest solid thing below a wheel: never the wheel's own body, nor a trigger.
struct WheelRay : ExactRay {
    WheelRay(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& impl,
             const BodyRec& self)
        : ExactRay(from, to), impl_(impl), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
        if (!owner || owner->body == &self_) return false;
        if (owner->collider && (owner->collider->trigger || owner->collider->body == &self_))
            return false;
        // Nor a passenger seated in the vehicle.
        const BodyRec* other = owner->body ? owner->body : owner->collider ? owner->collider->body
                                                                            : nullptr;
        if (PhysicsWorld::Impl::carriedBy(other, &self_)) return false;
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        const int mine = self_.layer & 31, theirs = impl_.layerOf(o) & 31;
        if (!((impl_.layerMask[mine] >> theirs) & 1u)) return false;
        return !hitBoxExactly(o);
    }

private:
    const PhysicsWorld::Impl& impl_;
    const BodyRec& self_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, impl_, body_);
    impl_.world.rayTest(from, to, ray);
    VehicleRec& v = *body_.vehicle;
    // Bullet casts the wheels in order, once each per pass.
    const std::size_t wheel = next++ % std::max<std::size_t>(v.ground.size(), 1);
    if (wheel < v.ground.size()) v.ground[wheel] = {nullptr, -1};
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    if (wheel < v.ground.size()) v.ground[wheel] = {ray.m_collisionObject, ray.part};
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace hb::engine::physics

namespace hb::engine {

using namespace physics;

namespace {

struct WheelMount {
    btVector3 connection, direction, axle;
};

// Where the wheel hangs, in the body's Bullet frame (its centre of mass).
WheelMount mountOf(const BodyRec& b, const WheelCollider& w) {
    const Pose rel = relativePose(poseOf(b.rigidbody->gameObject()), poseOf(w.gameObject()));
    const Vec3 scale = w.gameObject().transform.lossyScale();
    // Bullet rolls a wheel forward along normal x axle, so the axle points to the left for the
    // wheel to drive along the object's +z.
    return {toBt(rel.position + rel.rotation * (w.center * scale) - b.centerOfMass),
            toBt(rel.rotation * Vec3(0, -1, 0)), toBt(rel.rotation * Vec3(-1, 0, 0))};
}

void applySettings(btWheelInfo& info, const WheelCollider& w, const WheelMount& mount,
                   float chassisMass, float dt) {
    info.m_chassisConnectionPointCS = mount.connection;
    info.m_wheelDirectionCS = mount.direction;
    info.m_wheelAxleCS = mount.axle;
    info.m_wheelsRadius = std::max(w.radius, 0.01f);
    info.m_suspensionRestLength1 = std::max(w.suspensionDistance, 0.0f);
    info.m_maxSuspensionTravelCm = std::max(w.suspensionDistance, 0.0f) * 100;
    // Bullet's spring and damper work per kilogram of chassis.
    info.m_suspensionStiffness = std::max(w.suspensionSpring, 0.0f) / chassisMass;
    info.m_wheelsDampingCompression = std::max(w.suspensionDamper, 0.0f) / chassisMass;
    info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
    info.m_maxSuspensionForce = 1e12f;
    info.m_frictionSlip = std::max(w.friction, 0.0f);
    info.m_rollInfluence = std::max(w.rollInfluence, 0.0f);
    info.m_steering = w.steerAngle * math::kDeg2Rad;
    // Bullet lets a driving wheel ignore its brake: a braked wheel does not drive.
    const float brake = std::max(w.brakeTorque, 0.0f);
    info.m_brake = brake / info.m_wheelsRadius * dt;
    info.m_engineForce = brake > 0 ? 0 : w.motorTorque / info.m_wheelsRadius;
}

// Bullet's brakes answer a step's pull in one pass shared among the wheels, which leaves a
// little of it over: a braked vehicle on a slope creeps a centimetre a second. Near a
// standstill a few more passes over the braked wheels take out what is left, each wheel
// within its brake.
void settleBrakes(btRaycastVehicle& car, btRigidBody& body) {
    constexpr float kHoldingSpeed = 0.3f;  // m/s at the tyre; above it the brakes only slow
    const int n = car.getNumWheels();
    std::vector<btScalar> used(static_cast<std::size_t>(n), 0);
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < n; ++i) {
            btWheelInfo& w = car.getWheelInfo(i);
            if (!w.m_raycastInfo.m_isInContact || w.m_engineForce != 0 || w.m_brake <= 0) continue;
            const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
            btVector3 rolling = w.m_worldTransform.getBasis().getColumn(0).cross(normal);
            if (rolling.length2() < 1e-8f) continue;
            rolling.normalize();
            const btVector3 rel = w.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition();
            const btScalar along = body.getVelocityInLocalPoint(rel).dot(rolling);
            if (btFabs(along) > kHoldingSpeed) continue;
            const btVector3 arm = rel.cross(rolling);
            const btScalar resistance =
                body.getInvMass() + rolling.dot((body.getInvInertiaTensorWorld() * arm).cross(rel));
            if (resistance <= 0) continue;
            btScalar impulse = -along / resistance;
            const btScalar room = w.m_brake - btFabs(used[static_cast<std::size_t>(i)]);
            impulse = btMax(-room, btMin(room, impulse));
            used[static_cast<std::size_t>(i)] += impulse;
            body.applyImpulse(rolling * impulse, rel);
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::buildVehicle(BodyRec& b) {
    auto v = std::make_unique<VehicleRec>();
    b.vehicle = nullptr;
    v->raycaster = std::make_unique<WheelRaycaster>(*this, b);
    v->vehicle = std::make_unique<btRaycastVehicle>(v->tuning, b.body.get(), v->raycaster.get());
    v->vehicle->setCoordinateSystem(0, 1, 2);
    for (ColliderRec* c : b.wheels) {
        auto& w = static_cast<WheelCollider&>(*c->collider);
        const WheelMount mount = mountOf(b, w);
        btWheelInfo& info = v->vehicle->addWheel(mount.connection, mount.direction, mount.axle,
                                                 w.suspensionDistance, w.radius, v->tuning, false);
        applySettings(info, w, mount, b.mass, Time::kFixedStep);
        v->wheels.push_back(c);
    }
    v->ground.resize(v->wheels.size());
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.vehicle = std::move(v);
}

void PhysicsWorld::Impl::vehicleBeforeStep(BodyRec& b, float dt) {
    if (!b.body) return;
    VehicleRec& v = *b.vehicle;
    btRaycastVehicle& car = *v.vehicle;
    for (std::size_t i = 0; i < v.wheels.size(); ++i) {
        if (v.wheels[i]->removed) continue;
        auto& w = static_cast<WheelCollider&>(*v.wheels[i]->collider);
        applySettings(car.getWheelInfo(static_cast<int>(i)), w, mountOf(b, w),
                      b.kinematic ? 1.0f : b.mass, dt);
    }
    v.raycaster->next = 0;
    if (b.kinematic) {
        // Frozen in place: the wheels only look at the ground.
        for (int i = 0; i < car.getNumWheels(); ++i) {
            car.updateWheelTransformsWS(car.getWheelInfo(i), false);
            car.rayCast(car.getWheelInfo(i));
        }
        return;
    }
    // The body's weight for this step comes first, so springs and tyres answer it in the same
    // step; a braked vehicle then stands still on a slope instead of creeping.
    btRigidBody& body = *b.body;
    if (b.gravity) body.setLinearVelocity(body.getLinearVelocity() + toBt(gravity) * dt);
    car.updateVehicle(dt);
    settleBrakes(car, body);
}

void PhysicsWorld::Impl::vehicleAfterStep(BodyRec& b, float dt) {
    if (!b.body) return;
    VehicleRec& v = *b.vehicle;
    btRaycastVehicle& car = *v.vehicle;
    const Quat chassis = b.rigidbody->gameObject().transform.rotation();
    for (std::size_t i = 0; i < v.wheels.size(); ++i) {
        if (v.wheels[i]->removed) continue;
        auto& w = static_cast<WheelCollider&>(*v.wheels[i]->collider);
        const int index = static_cast<int>(i);
        btWheelInfo& info = car.getWheelInfo(index);
        const auto& ray = info.m_raycastInfo;
        // Placing the wheel at the moved chassis forgets the contact; keep it first.
        const bool inContact = ray.m_isInContact;
        car.updateWheelTransform(index, false);

        WheelCollider::Contact& out = w.contact();
        out.posePosition = toVec(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength);
        out.poseRotation = chassis * math::euler(0, w.steerAngle, 0) *
                           glm::angleAxis(static_cast<float>(info.m_rotation), Vec3(1, 0, 0));
        out.poseValid = true;

        const bool grounded = inContact && !b.kinematic;
        w.isGrounded = inContact;
        w.rpm = b.kinematic ? 0 : static_cast<float>(info.m_deltaRotation) / dt * 60 / kTwoPi;
        out.valid = inContact;
        if (!out.valid) {
            out.collider.reset();
            continue;
        }
        WheelHit& hit = out.hit;
        hit.point = toVec(ray.m_contactPointWS);
        hit.normal = toVec(ray.m_contactNormalWS);
        hit.force = grounded ? static_cast<float>(info.m_wheelsSuspensionForce) : 0;
        const Vec3 axle = toVec(info.m_worldTransform.getBasis().getColumn(0));
        Vec3 side = axle - hit.normal * glm::dot(axle, hit.normal);
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : axle;
        hit.sidewaysDir = side;
        hit.forwardDir = glm::normalize(glm::cross(side, hit.normal));
        const btVector3 rel = ray.m_contactPointWS - b.body->getCenterOfMassPosition();
        const Vec3 ground = toVec(b.body->getVelocityInLocalPoint(rel));
        hit.sidewaysSlip = glm::dot(ground, side);
        // How hard the tyre pulls along its rolling direction, against the load on it.
        const float along = glm::dot(ground, hit.forwardDir);
        float pull = static_cast<float>(info.m_engineForce);
        if (pull == 0 && std::abs(along) > 0.05f)
            pull = -std::copysign(static_cast<float>(info.m_brake) / dt, along);
        hit.forwardSlip = hit.force > 1 ? pull / hit.force : 0;
        const VehicleRec::Ground& g = v.ground[i];
        ColliderRec* touched = g.object ? colliderAt(g.object, g.part) : nullptr;
        out.collider = touched ? Ref<Collider>(touched->collider) : Ref<Collider>();
    }
}

}  // namespace hb::engine
