/*
 * Free functions that pass the game's ray tests, layer switches and gravity to the world
 * engine::physicsWorld() returns.
 */
#include "platform/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace hb::Physics {

bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
             int layerMask, bool hitTriggers) {
    return engine::physicsWorld().raycast(origin, direction, maxDistance, hit, layerMask,
                                          hitTriggers);
}

bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    // The hit is dropped, and triggers never count for this overload because false is passed.
    return raycast(origin, direction, maxDistance, hit, layerMask, false);
}

// The pointer is kept so the end reaches the same world as the begin.
RayBatch::RayBatch() : world_(&engine::physicsWorld()) { world_->beginRayBatch(); }
RayBatch::~RayBatch() { world_->endRayBatch(); }

void ignoreLayerCollision(int a, int b, bool ignore) {
    engine::physicsWorld().ignoreLayerCollision(a, b, ignore);
}
// The world answers whether the layers collide, hence the inversion.
bool getIgnoreLayerCollision(int a, int b) { return !engine::physicsWorld().layersCollide(a, b); }

Vec3 gravity() { return engine::physicsWorld().gravity(); }
void setGravity(const Vec3& g) { engine::physicsWorld().setGravity(g); }

}  // namespace hb::Physics
