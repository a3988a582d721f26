#pragma once
// The physics world's bookkeeping, shared by its source files: one record per registered
// body, collider and joint, and the Bullet objects built from them.
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "platform/GameObject.h"

namespace hb::engine::physics {

struct BodyRec;
struct ColliderRec;

// Stored in each Bullet collision object's user pointer: what the object stands for. A body's
// compound stands for the body (its parts tell the colliders apart); every other object stands
// for one collider.
struct ObjectOwner {
    BodyRec* body = nullptr;
    ColliderRec* collider = nullptr;
};

// The settings a collider's Bullet shape was built from; a change means a new shape.
struct ShapeKey {
    ColliderShape kind = ColliderShape::Box;
    Vec3 center{0, 0, 0};
    Vec3 dims{0, 0, 0};  // box size, or radius / height / direction, or grid size
    Vec3 scale{1, 1, 1};
    std::size_t heightsHash = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
};

// The local poses along an object's chain of parents, as they stood when its world pose was
// last worked out. While every link reads the same, bit for bit, the world pose and scale are
// the same too: most of the scenery never moves, and this tells so without the arithmetic.
class ChainPose {
public:
    // The object's world pose and scale, worked out anew only when a link changed.
    void read(const GameObject& o, Pose& pose, Vec3& scale);
    // Where the remembered links are kept, for fetching them ahead of a read.
    const void* firstLink() const { return links_.data(); }

private:
    struct Link {
        const GameObject* object = nullptr;
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
    };
    bool unchanged(const GameObject& o) const;
    std::vector<Link> links_;
    Pose pose_;
    Vec3 scale_{1, 1, 1};
};

struct ColliderRec {
    Collider* collider = nullptr;
    std::weak_ptr<Lifetime> alive;
    std::uint64_t seq = 0;
    bool trigger = false;
    bool removed = false;  // left the world; freed after the current report pass
    GameObject* parentSeen = nullptr;

    // The body this collider belongs to (solid part, wheel, or trigger riding on it).
    BodyRec* body = nullptr;

    // Stand-alone Bullet object: static scenery and every trigger.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::vector<float> heightData;
    ObjectOwner owner;
    ShapeKey key;
    Pose objectPose;  // the object's pose the Bullet object was placed from
    ChainPose chain;  // the object's world pose and scale, read each sync
    int layer = 0;
};

// Casts the wheels' rays for Bullet's vehicle and remembers what each wheel stands on.
struct WheelRaycaster : btVehicleRaycaster {
    WheelRaycaster(PhysicsWorld::Impl& impl, BodyRec& body) : impl_(impl), body_(body) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;
    std::size_t next = 0;  // the wheel whose ray comes next

private:
    PhysicsWorld::Impl& impl_;
    BodyRec& body_;
};

struct VehicleRec {
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<ColliderRec*> wheels;  // in Bullet's wheel order
    struct Ground {
        const btCollisionObject* object = nullptr;
        int part = -1;
    };
    std::vector<Ground> ground;
};

struct BodyRec {
    Rigidbody* rigidbody = nullptr;
    std::weak_ptr<Lifetime> alive;
    std::uint64_t seq = 0;
    bool rebuild = true;
    bool inWorld = false;

    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btRigidBody> body;
    ObjectOwner owner;
    std::vector<ColliderRec*> parts;   // compound child index -> collider (nullptr once gone)
    std::vector<ShapeKey> partKeys;
    std::vector<Pose> partPoses;       // within the body's object (poseWithin)
    std::vector<ColliderRec*> wheels;
    std::unique_ptr<VehicleRec> vehicle;

    // Settings as last given to Bullet.
    float mass = 0, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true;
    Vec3 centerOfMass{0, 0, 0};
    int layer = 0;
    Pose objectPose;  // the object's pose as last written or taken over
    Vec3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};
    bool moved = false;  // MovePosition / MoveRotation this step
    // The nearest body above this one in the object hierarchy (a passenger's coach), and how
    // many bodies deep it sits: carriers are written back before what rides on them.
    BodyRec* carrier = nullptr;
    int depth = 0;
    // Motion going into the step, for the relative velocity of the step's impacts.
    btVector3 stepVelocity{0, 0, 0}, stepAngularVelocity{0, 0, 0};
};

struct JointRec {
    ConfigurableJoint* joint = nullptr;
    std::weak_ptr<Lifetime> alive;
    std::uint64_t seq = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    const btRigidBody* bodyA = nullptr;
    const btRigidBody* bodyB = nullptr;
    std::array<float, 20> settings{};
};

// A pair of colliders touching (or overlapping a trigger), keyed by registration order so
// reports go out in the same order on every run.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;
struct PairState {
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    bool trigger = false;
    bool entered = false;
};
struct Touch {
    std::vector<btManifoldPoint> points;  // collisions only; from a's point of view: a = body0
    std::vector<bool> aIsBody0;
};

// Bullet's dispatcher, except that a trigger's pairs only ask whether the two overlap: a
// trigger reports no contact points, so the cost of working them out is saved. The overlaps
// found in a step wait here for the reports.
struct TriggerOverlap {
    const btCollisionObject* a = nullptr;
    int partA = -1;
    const btCollisionObject* b = nullptr;
    int partB = -1;
};
class ReportDispatcher : public btCollisionDispatcher {
public:
    explicit ReportDispatcher(btCollisionConfiguration* config);
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    std::vector<TriggerOverlap> triggerOverlaps;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    PhysicsWorld::Impl& impl_;
};

}  // namespace hb::engine::physics

namespace hb::engine {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    physics::ReportDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics::PairFilter filter{*this};

    std::vector<std::unique_ptr<physics::BodyRec>> bodies;
    std::vector<std::unique_ptr<physics::ColliderRec>> colliders;
    std::vector<std::unique_ptr<physics::JointRec>> joints;
    std::vector<std::unique_ptr<physics::ColliderRec>> graveyard;
    std::vector<physics::BodyRec*> outOrder;  // bodies by depth, for writing poses back
    std::unordered_map<const Rigidbody*, physics::BodyRec*> bodyOf;
    std::unordered_map<const Collider*, physics::ColliderRec*> colliderOf;
    std::uint64_t nextSeq = 1;
    bool membershipDirty = true;
    bool filtersDirty = false;
    // Open Physics::RayBatch scopes, and whether a ray test already synced inside them: the
    // solid colliders, and the triggers as well (only a ray that may hit triggers waits for them).
    int rayBatches = 0;
    bool batchSynced = false;
    bool batchTriggersSynced = false;
    std::array<std::uint32_t, 32> layerMask{};  // bit b of [a]: layers a and b collide
    Vec3 gravity{0, -9.81f, 0};

    std::map<physics::PairKey, physics::PairState> pairs;

    // ---- bodies, shapes and poses (PhysicsBodies.cpp) ----
    void refreshMembership();
    // Which body carries which; a body that got a new carrier is filed anew, so it stops
    // meeting (or meets again) the body it rides on.
    void refreshCarriers();
    // `rider` is a kinematic body somewhere in `carrier`'s hierarchy (a seated passenger): it
    // goes where the carrier takes it and never meets it. A loose body inside (cargo on a
    // truck's bed) still rests on and knocks against its carrier.
    static bool carriedBy(const physics::BodyRec* rider, const physics::BodyRec* carrier);
    // Kinematic riders go where their carrier took them, right after the carrier moved.
    void followCarrier(physics::BodyRec& b);
    // Structure, settings and poses: also brought up to date before a ray test. A ray that
    // cannot hit triggers leaves them where the last sync put them (`withTriggers` false): the
    // next step or trigger-seeing ray brings them up to date, and nothing else reads them.
    void syncStructure(float dt, bool withTriggers = true);
    void syncBodyShape(physics::BodyRec& b, float dt);
    // Velocities the game wrote and forces it added: only before a step.
    void syncBodyMotion(physics::BodyRec& b);
    void syncBodyOut(physics::BodyRec& b);
    void buildBody(physics::BodyRec& b);
    void removeBodyObject(physics::BodyRec& b);
    void syncStandalone(physics::ColliderRec& c, bool withTriggers = true);
    void removeStandaloneObject(physics::ColliderRec& c);
    void addToWorld(btCollisionObject& o, bool isBody);
    void removeFromWorld(btCollisionObject& o, bool isBody);
    void readdEverything();
    bool bodyIsMoving(const physics::BodyRec* b) const;

    // ---- wheels (PhysicsVehicles.cpp) ----
    void buildVehicle(physics::BodyRec& b);
    void vehicleBeforeStep(physics::BodyRec& b, float dt);
    void vehicleAfterStep(physics::BodyRec& b, float dt);

    // ---- joints (PhysicsJoints.cpp) ----
    void syncJoint(physics::JointRec& j);
    void dropConstraint(physics::JointRec& j);
    void dropJointsOn(const btRigidBody* body);

    // ---- reports (PhysicsReports.cpp) ----
    void deliverReports();
    void exitPairsOf(physics::ColliderRec& c);
    void deliverTrigger(const physics::PairState& p, int kind);
    void deliverCollision(const physics::PairState& p, int kind, const physics::Touch* touch);

    // Resolves the collider at a Bullet object's compound part.
    physics::ColliderRec* colliderAt(const btCollisionObject* o, int part) const;
    int layerOf(const btCollisionObject* o) const;
};

}  // namespace hb::engine
