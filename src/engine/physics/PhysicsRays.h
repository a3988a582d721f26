#pragma once
// Exact ray tests against lone boxes. Bullet casts rays against convex shapes with an
// approximate method whose error grows with the shape; on a large ground box it is centimetres,
// enough to make wheels bounce and ray tests miss the ground's top by a hair.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace hb::engine::physics {

// When `o` is a plain box and the ray from..to enters it before `maxFraction`, reports where.
// `handled` says whether the object was a box (then Bullet's own test is not needed).
inline bool rayAgainstBox(const btCollisionObject& o, const btVector3& from, const btVector3& to,
                          btScalar maxFraction, bool& handled, btScalar& fraction,
                          btVector3& normalWorld) {
    handled = false;
    const btCollisionShape* shape = o.getCollisionShape();
    if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    handled = true;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform inv = o.getWorldTransform().inverse();
    const btVector3 a = inv(from), d = inv(to) - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = btMin(leave, t1);
        if (enter > leave) return false;
    }
    // A ray starting inside the box does not hit it, as with Bullet's own test.
    if (axis < 0 || enter >= maxFraction) return false;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    fraction = enter;
    normalWorld = o.getWorldTransform().getBasis() * n;
    return true;
}

// The nearest hit along a ray, with lone boxes tested exactly. A subclass decides which objects
// count in needsCollision() and ends it with `return !hitBoxExactly(o);`.
struct ExactRay : btCollisionWorld::ClosestRayResultCallback {
    ExactRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Tests `o` here when it is a box (true: Bullet's own test is not needed).
    bool hitBoxExactly(const btCollisionObject* o) const {
        bool box = false;
        btScalar fraction;
        btVector3 normal;
        if (rayAgainstBox(*o, m_rayFromWorld, m_rayToWorld, m_closestHitFraction, box, fraction, normal)) {
            btCollisionWorld::LocalRayResult r(o, nullptr, normal, fraction);
            const_cast<ExactRay*>(this)->addSingleResult(r, true);
        }
        return box;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

    int part = -1;  // triangle of a height field that was hit, -1 for other shapes
};

}  // namespace hb::engine::physics
