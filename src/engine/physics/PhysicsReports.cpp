// Trigger and collision reports, worked out from Bullet's contact manifolds after each step.
#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"

namespace hb::engine {

using namespace physics;

namespace {

enum Kind { Enter = 0, Stay = 1, Exit = 2 };

// Contacts farther apart than this do not count as touching.
constexpr float kTouching = 0.01f;

PairKey keyOf(const ColliderRec* x, const ColliderRec* y) {
    return x->seq < y->seq ? PairKey{x->seq, y->seq} : PairKey{y->seq, x->seq};
}

// The objects that hear about a collider: its own and, when it is a part of a body on another
// object, the body's.
std::vector<GameObject*> receiversOf(const ColliderRec& c) {
    std::vector<GameObject*> out{&c.collider->gameObject()};
    if (c.body && &c.body->rigidbody->gameObject() != out[0])
        out.push_back(&c.body->rigidbody->gameObject());
    return out;
}

template <class F>
void tellObjects(const ColliderRec& c, const char* hook, F&& call) {
    World& world = World::current();
    for (GameObject* go : receiversOf(c)) {
        if (go->destroyed() && !go->activeInHierarchy()) continue;
        if (!go->activeInHierarchy()) continue;
        const auto components = go->components();  // a hook may add or remove components
        for (const auto& comp : components) {
            if (!comp->state().awoken || comp->state().destroyed) continue;
            world.guard(*comp, hook, [&] { call(*comp); });
        }
    }
}

Vec3 velocityAt(const BodyRec* b, const btVector3& point) {
    if (!b || !b->body) return Vec3(0);
    const btVector3 rel = point - b->body->getCenterOfMassPosition();
    return toVec(b->stepVelocity + b->stepAngularVelocity.cross(rel));
}

Collision collisionFor(const ColliderRec& self, const ColliderRec& other, const Touch* touch,
                       bool selfIsA) {
    Collision c;
    c.collider = other.collider;
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    c.gameObject = &other.collider->gameObject();
    c.transform = &c.gameObject->transform;
    if (!touch) return c;
    for (std::size_t i = 0; i < touch->points.size(); ++i) {
        const btManifoldPoint& p = touch->points[i];
        // Bullet's normal points from body 1 toward body 0.
        const bool selfIsBody0 = touch->aIsBody0[i] == selfIsA;
        ContactPoint cp;
        cp.point = toVec(p.getPositionWorldOnB());
        cp.normal = toVec(p.m_normalWorldOnB) * (selfIsBody0 ? 1.0f : -1.0f);
        cp.separation = static_cast<float>(p.getDistance());
        cp.thisCollider = self.collider;
        cp.otherCollider = other.collider;
        c.contacts.push_back(cp);
    }
    if (!touch->points.empty()) {
        const btVector3 at = touch->points.front().getPositionWorldOnB();
        c.relativeVelocity = velocityAt(self.body, at) - velocityAt(other.body, at);
    }
    return c;
}

}  // namespace

void PhysicsWorld::Impl::deliverTrigger(const PairState& p, int kind) {
    static const char* hooks[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit"};
    auto send = [&](const ColliderRec& self, ColliderRec& other) {
        tellObjects(self, hooks[kind], [&](Component& comp) {
            if (kind == Enter) comp.onTriggerEnter(*other.collider);
            else if (kind == Stay) comp.onTriggerStay(*other.collider);
            else comp.onTriggerExit(*other.collider);
        });
    };
    const bool leaving = kind == Exit;
    if (leaving || (!p.a->removed && !p.b->removed)) send(*p.a, *p.b);
    if (leaving || (!p.a->removed && !p.b->removed)) send(*p.b, *p.a);
}

void PhysicsWorld::Impl::deliverCollision(const PairState& p, int kind, const Touch* touch) {
    static const char* hooks[] = {"onCollisionEnter", "onCollisionStay", "onCollisionExit"};
    auto send = [&](const ColliderRec& self, const ColliderRec& other, bool selfIsA) {
        const Collision c = collisionFor(self, other, kind == Exit ? nullptr : touch, selfIsA);
        tellObjects(self, hooks[kind], [&](Component& comp) {
            if (kind == Enter) comp.onCollisionEnter(c);
            else if (kind == Stay) comp.onCollisionStay(c);
            else comp.onCollisionExit(c);
        });
    };
    const bool leaving = kind == Exit;
    if (leaving || (!p.a->removed && !p.b->removed)) send(*p.a, *p.b, true);
    if (leaving || (!p.a->removed && !p.b->removed)) send(*p.b, *p.a, false);
}

void PhysicsWorld::Impl::exitPairsOf(ColliderRec& c) {
    std::vector<PairState> leaving;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            if (it->second.entered) leaving.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (const PairState& p : leaving) {
        if (p.trigger) deliverTrigger(p, Exit);
        else deliverCollision(p, Exit, nullptr);
    }
}

void PhysicsWorld::Impl::deliverReports() {
    std::map<PairKey, PairState> now;
    std::map<PairKey, Touch> touches;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRec* c0 = colliderAt(o0, pt.m_index0);
            ColliderRec* c1 = colliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kTouching)) continue;
            if (!trigger && !bodyIsMoving(c0->body) && !bodyIsMoving(c1->body)) continue;
            const PairKey key = keyOf(c0, c1);
            PairState& st = now[key];
            const bool c0First = c0->seq < c1->seq;
            st.a = c0First ? c0 : c1;
            st.b = c0First ? c1 : c0;
            st.trigger = trigger;
            if (!trigger) {
                Touch& t = touches[key];
                t.points.push_back(pt);
                t.aIsBody0.push_back(c0First);
            }
        }
    }

    std::vector<PairState> exits;
    for (auto& [key, p] : pairs) {
        auto it = now.find(key);
        if (it == now.end()) {
            if (p.entered) exits.push_back(p);
        } else {
            it->second.entered = p.entered;
        }
    }
    pairs = now;

    for (const PairState& p : exits) {
        if (p.trigger) deliverTrigger(p, Exit);
        else deliverCollision(p, Exit, nullptr);
    }
    for (auto& [key, unused] : now) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;  // one of the two left during an earlier report
        const Touch* touch = nullptr;
        if (auto t = touches.find(key); t != touches.end()) touch = &t->second;
        if (!it->second.entered) {
            it->second.entered = true;
            const PairState p = it->second;
            if (p.trigger) deliverTrigger(p, Enter);
            else deliverCollision(p, Enter, touch);
            it = pairs.find(key);
            if (it == pairs.end()) continue;
        }
        const PairState p = it->second;
        if (p.trigger) deliverTrigger(p, Stay);
        else deliverCollision(p, Stay, touch);
    }
}

}  // namespace hb::engine
