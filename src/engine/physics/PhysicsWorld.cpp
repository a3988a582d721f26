// The physics world's life, registration and the order of one step.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"

#include <algorithm>

#include "platform/Log.h"

namespace hb::engine {

using namespace physics;

PhysicsWorld& physicsWorld() { return World::current().system<PhysicsWorld>(); }

PhysicsWorld* physicsWorldIfAny() {
    World* w = World::currentOrNull();
    return w ? w->findSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld::Impl::Impl() {
    layerMask.fill(0xffffffffu);
    world.setGravity(toBt(gravity));
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // One solver run per step with a fixed order keeps replays identical.
    world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    world.getSolverInfo().m_numIterations = 10;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) dropConstraint(*j);
    for (auto& b : bodies) removeBodyObject(*b);
    for (auto& c : colliders) removeStandaloneObject(*c);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& body) {
    if (impl_->bodyOf.count(&body)) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rigidbody = &body;
    rec->alive = body.weak_from_this();
    rec->seq = impl_->nextSeq++;
    rec->owner.body = rec.get();
    impl_->bodyOf[&body] = rec.get();
    impl_->bodies.push_back(std::move(rec));
    impl_->membershipDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    auto it = impl_->bodyOf.find(&body);
    if (it == impl_->bodyOf.end()) return;
    BodyRec* rec = it->second;
    impl_->bodyOf.erase(it);
    impl_->removeBodyObject(*rec);
    for (auto& c : impl_->colliders)
        if (c->body == rec) c->body = nullptr;
    for (auto& b : impl_->bodies)
        if (b->carrier == rec) b->carrier = nullptr;
    std::erase_if(impl_->bodies, [rec](const auto& b) { return b.get() == rec; });
    impl_->membershipDirty = true;
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (impl_->colliderOf.count(&collider)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &collider;
    rec->alive = collider.weak_from_this();
    rec->seq = impl_->nextSeq++;
    rec->owner.collider = rec.get();
    impl_->colliderOf[&collider] = rec.get();
    impl_->colliders.push_back(std::move(rec));
    impl_->membershipDirty = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    auto it = impl_->colliderOf.find(&collider);
    if (it == impl_->colliderOf.end()) return;
    ColliderRec* rec = it->second;
    impl_->colliderOf.erase(it);
    rec->removed = true;
    // Whatever it was inside of or touching hears that it left, now.
    impl_->exitPairsOf(*rec);
    impl_->removeStandaloneObject(*rec);
    if (BodyRec* b = rec->body) {
        for (auto*& p : b->parts)
            if (p == rec) p = nullptr;
        b->rebuild = true;
    }
    auto pos = std::find_if(impl_->colliders.begin(), impl_->colliders.end(),
                            [rec](const auto& c) { return c.get() == rec; });
    if (pos != impl_->colliders.end()) {
        impl_->graveyard.push_back(std::move(*pos));
        impl_->colliders.erase(pos);
    }
    impl_->membershipDirty = true;
}

void PhysicsWorld::addJoint(ConfigurableJoint& joint) {
    for (auto& j : impl_->joints)
        if (j->joint == &joint) return;
    auto rec = std::make_unique<JointRec>();
    rec->joint = &joint;
    rec->alive = joint.weak_from_this();
    rec->seq = impl_->nextSeq++;
    impl_->joints.push_back(std::move(rec));
}

void PhysicsWorld::removeJoint(ConfigurableJoint& joint) {
    auto& joints = impl_->joints;
    for (auto it = joints.begin(); it != joints.end(); ++it) {
        if ((*it)->joint != &joint) continue;
        impl_->dropConstraint(**it);
        joints.erase(it);
        return;
    }
}

void PhysicsWorld::objectRemoved(GameObject& object) {
    // Normally the disable hooks have unregistered everything; this catches components that
    // leave without them.
    for (auto& c : object.components()) {
        if (auto* b = dynamic_cast<Rigidbody*>(c.get())) removeBody(*b);
        if (auto* col = dynamic_cast<Collider*>(c.get())) removeCollider(*col);
        if (auto* j = dynamic_cast<ConfigurableJoint*>(c.get())) removeJoint(*j);
    }
}

void PhysicsWorld::beforeSceneSwitch() { impl_->graveyard.clear(); }

// ---- one step ------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    Impl& m = *impl_;
    // Records whose component vanished without a disable hook.
    std::vector<Rigidbody*> goneBodies;
    for (auto& b : m.bodies)
        if (b->alive.expired()) goneBodies.push_back(b->rigidbody);
    for (auto* b : goneBodies) removeBody(*b);
    std::vector<Collider*> goneColliders;
    for (auto& c : m.colliders)
        if (c->alive.expired()) goneColliders.push_back(c->collider);
    for (auto* c : goneColliders) removeCollider(*c);
    std::erase_if(m.joints, [&m](auto& j) {
        if (!j->alive.expired()) return false;
        m.dropConstraint(*j);
        return true;
    });

    m.syncStructure(dt);
    m.batchSynced = m.batchTriggersSynced = false;  // the step moves things: a batch open across it syncs again
    for (auto& b : m.bodies) m.syncBodyMotion(*b);
    for (auto& j : m.joints) m.syncJoint(*j);
    for (auto& b : m.bodies)
        if (b->vehicle) m.vehicleBeforeStep(*b, dt);

    for (auto& b : m.bodies) {
        if (!b->body) continue;
        b->stepVelocity = b->body->getLinearVelocity();
        b->stepAngularVelocity = b->body->getAngularVelocity();
    }
    m.world.stepSimulation(dt, 0, dt);

    // Carriers first: a coach's pose is final before its passengers' poses are read or written.
    m.outOrder.clear();
    for (auto& b : m.bodies) m.outOrder.push_back(b.get());
    std::stable_sort(m.outOrder.begin(), m.outOrder.end(),
                     [](const BodyRec* a, const BodyRec* b) { return a->depth < b->depth; });
    for (BodyRec* b : m.outOrder) m.syncBodyOut(*b);
    for (auto& b : m.bodies)
        if (b->vehicle) m.vehicleAfterStep(*b, dt);

    m.deliverReports();
    m.graveyard.clear();
}

void PhysicsWorld::Impl::syncStructure(float dt, bool withTriggers) {
    if (filtersDirty) {
        readdEverything();
        filtersDirty = false;
    }
    refreshMembership();
    refreshCarriers();
    // The records, colliders and objects of the scenery lie all over the heap, and the rest of
    // the frame has pushed them out of the cache by the next sync: each one is asked for a few
    // places ahead of its check, so the waits for memory overlap instead of adding up.
    const std::size_t n = colliders.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 6 < n) __builtin_prefetch(colliders[i + 6].get());
        if (i + 4 < n) {
            const ColliderRec& ahead = *colliders[i + 4];
            __builtin_prefetch(ahead.collider);
            __builtin_prefetch(ahead.chain.firstLink());
        }
        if (i + 2 < n) {
            const GameObject& ahead = colliders[i + 2]->collider->gameObject();
            __builtin_prefetch(&ahead.transform);
        }
        syncStandalone(*colliders[i], withTriggers);
    }
    for (auto& b : bodies) syncBodyShape(*b, dt);
}

// ---- layers and settings -------------------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::error(fmt::format("Physics.ignoreLayerCollision: layer {} or {} is outside 0..31", a, b));
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) impl_->layerMask[x] &= ~(1u << y);
        else impl_->layerMask[x] |= (1u << y);
    };
    set(a, b);
    set(b, a);
    impl_->filtersDirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (impl_->layerMask[a] >> b) & 1u;
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
    for (auto& b : impl_->bodies)
        if (b->body && !b->vehicle) b->body->setGravity(b->gravity ? toBt(g) : btVector3(0, 0, 0));
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    for (auto& b : impl_->bodies) {
        if (b->body) ++s.bodies;
        if (b->vehicle) ++s.vehicles;
    }
    for (auto& c : impl_->colliders)
        if (c->object) ++(c->trigger ? s.triggerObjects : s.staticObjects);
    for (auto& j : impl_->joints)
        if (j->constraint) ++s.joints;
    for (auto& [k, p] : impl_->pairs) ++(p.trigger ? s.triggerPairs : s.collisionPairs);
    return s;
}

}  // namespace hb::engine

// ---- which pairs of objects are tested at all ----------------------------------------------

namespace hb::engine::physics {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto* w0 = static_cast<const ObjectOwner*>(o0->getUserPointer());
    auto* w1 = static_cast<const ObjectOwner*>(o1->getUserPointer());
    if (!w0 || !w1) return false;
    const BodyRec* b0 = w0->body ? w0->body : (w0->collider ? w0->collider->body : nullptr);
    const BodyRec* b1 = w1->body ? w1->body : (w1->collider ? w1->collider->body : nullptr);
    if (b0 && b0 == b1) return false;  // a body never meets its own parts or triggers
    const bool trigger0 = w0->collider && w0->collider->trigger;
    const bool trigger1 = w1->collider && w1->collider->trigger;
    // A passenger's body never shoves the coach it sits in, nor the coach its passenger.
    using Impl = PhysicsWorld::Impl;
    if (!trigger0 && !trigger1 && (Impl::carriedBy(b0, b1) || Impl::carriedBy(b1, b0))) return false;
    const int layer0 = impl_.layerOf(o0) & 31, layer1 = impl_.layerOf(o1) & 31;
    if (!((impl_.layerMask[layer0] >> layer1) & 1u)) return false;
    if (trigger0 || trigger1) return b0 || b1;  // a trigger needs something that moves
    // Solid against solid: one of them must be pushed around by physics.
    return impl_.bodyIsMoving(b0) || impl_.bodyIsMoving(b1);
}

}  // namespace hb::engine::physics
