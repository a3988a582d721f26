#pragma once
// Bullet shapes made from the game's colliders.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsInternal.h"

namespace hb::engine::physics {

// The settings the collider's shape is made from, with the object's scale.
ShapeKey shapeKeyOf(const Collider& c, const Vec3& scale);

// The shape, and where it sits relative to its object (the collider's centre, scaled).
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();
};
// Height fields keep their heights in `heightData`, which must outlive the shape.
BuiltShape makeShape(const Collider& c, const ShapeKey& key, std::vector<float>& heightData);

// The object's world pose.
Pose poseOf(const GameObject& o);
// `part` below `root`, from the local poses in between. Unlike a difference of world poses it
// does not wobble in the last bits as the root moves, so it tells whether the part moved.
Pose poseWithin(const GameObject& root, const GameObject& part);
// `child` seen from `parent`.
Pose relativePose(const Pose& parent, const Pose& child);

}  // namespace hb::engine::physics
