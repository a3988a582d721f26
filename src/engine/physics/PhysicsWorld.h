#pragma once
// The physics world of one engine World, on Bullet. Components register themselves when they
// are enabled and leave when disabled or destroyed; everything else is read from their fields
// at every step, so the game never calls into Bullet.
//
// One physics step:
//   1. the game's changes are taken over: new and removed colliders, bodies and joints, changed
//      settings, poses the game gave objects (teleports), velocities it wrote, forces it added
//   2. the wheels do their ray casts and push the bodies; Bullet steps once by the fixed step
//   3. objects are put where their bodies went; wheels learn their ground hits and poses
//   4. trigger enter/stay/exit and collision enter/stay/exit reports are delivered
#include <memory>

#include "engine/World.h"
#include "platform/Physics.h"

namespace hb::engine {

class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void physicsStep(float dt) override;
    void beforeSceneSwitch() override;
    void objectRemoved(GameObject& object) override;

    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addJoint(ConfigurableJoint& joint);
    void removeJoint(ConfigurableJoint& joint);

    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 int layerMask, bool hitTriggers);
    // Physics::RayBatch: between these, ray tests bring the colliders up to date only once.
    void beginRayBatch();
    void endRayBatch();
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const;
    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Counts for tests and benchmarks.
    struct Stats {
        int bodies = 0;
        int staticObjects = 0;
        int triggerObjects = 0;
        int vehicles = 0;
        int joints = 0;
        int triggerPairs = 0;
        int collisionPairs = 0;
    };
    Stats stats() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The physics world of the current World, made on first use.
PhysicsWorld& physicsWorld();
// The physics world of the current World, or nullptr when there is no world or none was made.
PhysicsWorld* physicsWorldIfAny();

}  // namespace hb::engine
