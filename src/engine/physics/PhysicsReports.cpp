// Trigger and collision reports, worked out from Bullet's contact manifolds after each step.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <deque>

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
struct Receivers {
    GameObject* objects[2] = {nullptr, nullptr};
    int count = 0;
};
Receivers receiversOf(const ColliderRec& c) {
    Receivers out;
    out.objects[out.count++] = &c.collider->gameObject();
    if (c.body && &c.body->rigidbody->gameObject() != out.objects[0])
        out.objects[out.count++] = &c.body->rigidbody->gameObject();
    return out;
}

// Lists of components kept between reports so delivering one allocates nothing; one per level
// of reports sent from inside a report's hook.
struct ComponentLists {
    std::deque<std::vector<std::shared_ptr<Component>>> levels;  // grows without moving
    std::size_t depth = 0;
};
ComponentLists& componentLists() {
    static ComponentLists lists;
    return lists;
}

template <class F>
void tellObjects(const ColliderRec& c, const char* hook, F&& call) {
    World& world = World::current();
    const Receivers receivers = receiversOf(c);
    ComponentLists& lists = componentLists();
    if (lists.levels.size() <= lists.depth) lists.levels.resize(lists.depth + 1);
    const std::size_t level = lists.depth++;
    struct Leave {
        ComponentLists& lists;
        std::size_t level;
        ~Leave() {
            lists.levels[level].clear();
            --lists.depth;
        }
    } leave{lists, level};
    for (int r = 0; r < receivers.count; ++r) {
        GameObject* go = receivers.objects[r];
        if (go->destroyed() && !go->activeInHierarchy()) continue;
        if (!go->activeInHierarchy()) continue;
        // A copy: a hook may add or remove components.
        auto& components = lists.levels[level];
        components.assign(go->components().begin(), go->components().end());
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

// ---- trigger overlaps -------------------------------------------------------------------------

bool isTriggerObject(const btCollisionObject* o) {
    auto* w = static_cast<const ObjectOwner*>(o->getUserPointer());
    return w && w->collider && w->collider->trigger;
}

bool centreInsideBox(const btVector3& point, const btConvexShape* shape, const btTransform& at) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 inner = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin();
    const btVector3 local = at.invXform(point);
    return btFabs(local.x()) <= inner.x() && btFabs(local.y()) <= inner.y() &&
           btFabs(local.z()) <= inner.z();
}

// A capsule or a sphere as Bullet's distance test sees it: a core segment (a point for a
// sphere) in world space, rounded by the shape's margin. False for other shapes.
bool roundedSegment(const btConvexShape* shape, const btTransform& at, btVector3& a, btVector3& b,
                    btScalar& radius) {
    const int type = shape->getShapeType();
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        a = b = at.getOrigin();
        radius = shape->getMarginNonVirtual();
        return true;
    }
    if (type != CAPSULE_SHAPE_PROXYTYPE) return false;
    auto* capsule = static_cast<const btCapsuleShape*>(shape);
    btVector3 half(0, 0, 0);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    a = at(half);
    b = at(-half);
    radius = shape->getMarginNonVirtual();
    return true;
}

// The least squared distance between the segment a..b and the box of half extents h about the
// origin. Along the segment the squared distance is a convex piecewise quadratic whose pieces
// change where a coordinate crosses a face; each piece's lowest point is found exactly.
btScalar segmentBoxDistance2(const btVector3& a, const btVector3& b, const btVector3& h) {
    const btVector3 d = b - a;
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (btFabs(d[axis]) < btScalar(1e-12)) continue;
        for (btScalar face : {-h[axis], h[axis]}) {
            const btScalar t = (face - a[axis]) / d[axis];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    std::sort(cuts, cuts + n);
    btScalar best = BT_LARGE_FLOAT;
    auto at = [&](btScalar t) {
        btScalar sum = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar p = a[axis] + d[axis] * t;
            const btScalar out = p < -h[axis] ? p + h[axis] : p > h[axis] ? p - h[axis] : btScalar(0);
            sum += out * out;
        }
        return sum;
    };
    for (int i = 0; i + 1 < n; ++i) {
        const btScalar lo = cuts[i], hi = cuts[i + 1];
        const btScalar mid = btScalar(0.5) * (lo + hi);
        // Within the piece each coordinate stays on one side of its slab: out = base + slope t.
        btScalar num = 0, den = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar p = a[axis] + d[axis] * mid;
            if (p >= -h[axis] && p <= h[axis]) continue;
            const btScalar base = a[axis] + (p < -h[axis] ? h[axis] : -h[axis]);
            num += base * d[axis];
            den += d[axis] * d[axis];
        }
        const btScalar t = den > 0 ? btClamped(-num / den, lo, hi) : lo;
        best = std::min({best, at(t), at(lo), at(hi)});
    }
    return best;
}

// A capsule or sphere against a box, answered exactly without the general distance search
// (a passenger against the ground, a road, a bus stop). -1 when the pair is not of that kind.
int roundedSegmentBoxOverlap(const btConvexShape* s0, const btTransform& t0, const btConvexShape* s1,
                             const btTransform& t1) {
    if (s1->getShapeType() != BOX_SHAPE_PROXYTYPE) return -1;
    btVector3 a, b;
    btScalar radius;
    if (!roundedSegment(s0, t0, a, b, radius)) return -1;
    const btVector3 h = static_cast<const btBoxShape*>(s1)->getHalfExtentsWithoutMargin();
    const btScalar reach = radius + s1->getMarginNonVirtual();
    return segmentBoxDistance2(t1.invXform(a), t1.invXform(b), h) <= reach * reach ? 1 : 0;
}

// Whether two convex shapes overlap, margins included. The distance test alone answers it; the
// penetration depth, the dear part of Bullet's contact search, is only asked for when the
// distance test gives up.
bool convexOverlap(const btConvexShape* s0, const btTransform& t0, const btConvexShape* s1,
                   const btTransform& t1) {
    // Most trigger pairs have one deep inside the other (a passenger in a bus stop): a piece
    // whose centre lies within a box's inner core overlaps it for certain.
    if (centreInsideBox(t0.getOrigin(), s1, t1) || centreInsideBox(t1.getOrigin(), s0, t0))
        return true;
    if (int exact = roundedSegmentBoxOverlap(s0, t0, s1, t1); exact >= 0) return exact == 1;
    if (int exact = roundedSegmentBoxOverlap(s1, t1, s0, t0); exact >= 0) return exact == 1;
    btGjkEpaSolver2::sResults r;
    btVector3 guess = t1.getOrigin() - t0.getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    if (btGjkEpaSolver2::Distance(s0, t0, s1, t1, guess, r))
        return r.distance <= s0->getMarginNonVirtual() + s1->getMarginNonVirtual();
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(s0, t0, s1, t1, guess, r);
}

// The convex pieces of a collision object: the object's own shape, or a compound's children
// (part = child index, as in contact points). False when a piece is not convex.
template <class F>
bool forEachPiece(const btCollisionObject* o, F&& call) {
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& at = o->getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (!child->isConvex()) return false;
            call(static_cast<const btConvexShape*>(child), at * compound->getChildTransform(i), i);
        }
        return true;
    }
    if (!shape->isConvex()) return false;
    call(static_cast<const btConvexShape*>(shape), at, -1);
    return true;
}

bool allConvex(const btCollisionObject* o) {
    return forEachPiece(o, [](const btConvexShape*, const btTransform&, int) {});
}

// What a trigger pair overlapped at its last test and where the two stood then. It rides on
// Bullet's pair in place of a contact search (Bullet frees it with the pair), so a pair that
// has not moved since, such as a parked bus's seats in a bus stop, is not tested again.
class OverlapMemo : public btCollisionAlgorithm {
public:
    explicit OverlapMemo(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo&, btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    btTransform at0, at1;
    std::vector<std::pair<int, int>> parts;  // the overlapping pieces
};

// Works out which pieces of a trigger pair overlap.
void overlapPieces(const btCollisionObject* o0, const btCollisionObject* o1,
                   std::vector<std::pair<int, int>>& out) {
    out.clear();
    forEachPiece(o0, [&](const btConvexShape* s0, const btTransform& t0, int part0) {
        btVector3 min0, max0;
        s0->getAabb(t0, min0, max0);
        forEachPiece(o1, [&](const btConvexShape* s1, const btTransform& t1, int part1) {
            btVector3 min1, max1;
            s1->getAabb(t1, min1, max1);
            if (!TestAabbAgainstAabb2(min0, max0, min1, max1)) return;
            if (convexOverlap(s0, t0, s1, t1)) out.emplace_back(part0, part1);
        });
    });
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if ((isTriggerObject(o0) || isTriggerObject(o1)) && allConvex(o0) && allConvex(o1)) {
        auto& reports = static_cast<ReportDispatcher&>(dispatcher);
        // Such a pair never gets one of Bullet's contact searches, so what rides on it is ours.
        auto* memo = static_cast<OverlapMemo*>(pair.m_algorithm);
        auto replay = [&] {
            for (auto [p0, p1] : memo->parts) reports.triggerOverlaps.push_back({o0, p0, o1, p1});
        };
        // A pair Bullet leaves out this step keeps what it had, as a contact search would.
        if (!reports.needsCollision(o0, o1)) {
            if (memo) replay();
            return;
        }
        if (memo && memo->at0 == o0->getWorldTransform() && memo->at1 == o1->getWorldTransform()) {
            replay();
            return;
        }
        if (!memo) {
            btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
            memo = new (btAlignedAlloc(sizeof(OverlapMemo), 16)) OverlapMemo(ci);
            pair.m_algorithm = memo;
        }
        memo->at0 = o0->getWorldTransform();
        memo->at1 = o1->getWorldTransform();
        overlapPieces(o0, o1, memo->parts);
        replay();
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

namespace physics {

ReportDispatcher::ReportDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&nearCallback);
}

void ReportDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                 const btDispatcherInfo& info,
                                                 btDispatcher* dispatcher) {
    triggerOverlaps.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

}  // namespace physics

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

    for (const TriggerOverlap& o : dispatcher.triggerOverlaps) {
        ColliderRec* c0 = colliderAt(o.a, o.partA);
        ColliderRec* c1 = colliderAt(o.b, o.partB);
        if (!c0 || !c1 || c0 == c1) continue;
        PairState& st = now[keyOf(c0, c1)];
        st.a = c0->seq < c1->seq ? c0 : c1;
        st.b = c0->seq < c1->seq ? c1 : c0;
        st.trigger = true;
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
    std::vector<PairKey> keys;
    keys.reserve(now.size());
    for (auto& [key, unused] : now) keys.push_back(key);
    pairs = std::move(now);

    for (const PairState& p : exits) {
        if (p.trigger) deliverTrigger(p, Exit);
        else deliverCollision(p, Exit, nullptr);
    }
    for (const PairKey& key : keys) {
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
