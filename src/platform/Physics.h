#pragma once
// The physics the game sees: rigid bodies, colliders, joints, wheels, ray tests and layers.
// The world steps at the fixed step (Time::kFixedStep); a step runs the physics-step hooks,
// moves the bodies, then reports triggers and collisions.
#include <limits>

#include "platform/Math.h"
#include "platform/PhysicsColliders.h"
#include "platform/PhysicsJoint.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/PhysicsWheel.h"

namespace hb {

namespace engine {
class PhysicsWorld;
}

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

namespace Physics {

inline constexpr int kAllLayers = -1;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest collider hit by the ray, on a layer in `layerMask` (bit n for layer n). Triggers
// are hit only when asked for.
bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
             int layerMask = kAllLayers, bool hitTriggers = false);
bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
             int layerMask = kAllLayers);

// Ray tests cast while one of these lives see the colliders as they stood at the first of
// them. For a hook that casts a run of rays and moves nothing in between (the follow camera
// looking for a clear spot): the colliders are brought up to date once, not before every ray.
// Batches may nest; the outermost one ends the batch.
class RayBatch {
public:
    RayBatch();
    ~RayBatch();
    RayBatch(const RayBatch&) = delete;
    RayBatch& operator=(const RayBatch&) = delete;

private:
    engine::PhysicsWorld* world_;
};

// Colliders on layers a and b (0..31) pass through each other and do not report.
void ignoreLayerCollision(int a, int b, bool ignore = true);
bool getIgnoreLayerCollision(int a, int b);

Vec3 gravity();
void setGravity(const Vec3& g);

}  // namespace Physics
}  // namespace hb
