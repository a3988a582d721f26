// Ray tests against the physics world.
#include <cmath>


#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsRays.h"
#include "platform/Time.h"

namespace hb::engine {

using namespace physics;

namespace {

// Picks the objects a ray may hit by layer and trigger setting, leaving lone boxes to the exact
// test.
struct LayerRay : ExactRay {
    LayerRay(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& impl, int mask,
             bool triggers)
        : ExactRay(from, to), impl_(impl), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->collider && owner->collider->trigger && !triggers_) return false;
        if (!((static_cast<unsigned>(mask_) >> (impl_.layerOf(o) & 31)) & 1u)) return false;
        // This must come after the filters, because it records a box hit at once. Returning false
        // for a box then keeps Bullet from testing it again.
        return !hitBoxExactly(o);
    }

private:
    const PhysicsWorld::Impl& impl_;
    int mask_;
    bool triggers_;
};

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, int layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too.
    if (!(len > 1e-9f) || !(maxDistance > 0)) return false;
    // Colliders made or moved since the last step count already (once for a batch of rays);
    // triggers only for a ray that can hit them.
    if (hitTriggers ? !impl_->batchTriggersSynced : !impl_->batchSynced) {
        impl_->syncStructure(Time::kFixedStep, hitTriggers);
        impl_->batchSynced = impl_->rayBatches > 0;
        if (hitTriggers) impl_->batchTriggersSynced = impl_->batchSynced;
    }
    const Vec3 dir = direction / len;
    // An infinite end point would break the ray arithmetic, so an unlimited ray gets a long finite
    // reach.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    LayerRay ray(from, to, *impl_, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    ColliderRec* c = impl_->colliderAt(ray.m_collisionObject, ray.part);
    if (!c) return false;
    hit.point = toVec(ray.m_hitPointWorld);
    hit.normal = glm::normalize(toVec(ray.m_hitNormalWorld));
    // The fraction runs along from..to: 0.25 of a reach of 40 is a distance of 10, whatever the
    // length of the direction passed in.
    hit.distance = static_cast<float>(ray.m_closestHitFraction) * reach;
    hit.collider = c->collider;
    hit.rigidbody = c->body ? c->body->rigidbody : nullptr;
    hit.transform = &c->collider->gameObject().transform;
    return true;
}

void PhysicsWorld::beginRayBatch() { ++impl_->rayBatches; }

// Batches nest, so only closing the outermost one makes later rays sync again. A call with no
// batch open does nothing.
void PhysicsWorld::endRayBatch() {
    if (impl_->rayBatches > 0 && --impl_->rayBatches == 0) impl_->batchSynced = impl_->batchTriggersSynced = false;
}

}  // namespace hb::engine
