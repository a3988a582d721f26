/*
 * Carries vectors, quaternions and rigid transforms over to Bullet and back, narrowing Bullet's
 * scalars to float on the way out.
 */
#pragma once
// Conversions between the game's maths types and Bullet's.
#include <LinearMath/btTransform.h>

#include "platform/Math.h"

namespace hb::engine::physics {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
// Quat takes w first and btQuaternion takes it last, so the order changes here and again in
// toQuat.
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

inline Vec3 toVec(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat{static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                static_cast<float>(q.z())};
}

}  // namespace hb::engine::physics
