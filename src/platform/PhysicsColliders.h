#pragma once
// Colliders give an object a shape for contacts, triggers and ray tests. A collider belongs to
// the nearest rigid body on its object or above it; without one it is static scenery. A trigger
// collider reports what enters, stays in and leaves it instead of pushing it away.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

class Rigidbody;
class GameObject;
class Transform;

enum class ColliderShape { Box, Sphere, Capsule, HeightField, Wheel };

class Collider : public Component {
public:
    bool isTrigger = false;

    // The body this collider is part of, or nullptr for static scenery.
    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    static void describe(Describer<Collider>& d);
    void onEnable() override;
    void onDisable() override;
};

class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override { return ColliderShape::Box; }
    static void describe(Describer<BoxCollider>& d);
};

class SphereCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    static void describe(Describer<SphereCollider>& d);
};

class CapsuleCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // axis of the capsule: 0 = x, 1 = y, 2 = z
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    static void describe(Describer<CapsuleCollider>& d);
};

// Ground made of a grid of heights. The object's position is the grid's corner; the grid
// spreads over `size.x` by `size.z` metres along the object's x and z axes.
class HeightFieldCollider : public Collider {
public:
    int samplesX = 2;
    int samplesZ = 2;
    Vec3 size{100, 1, 100};  // y is not used; heights are in metres
    Array<float> heights;    // samplesX per row, samplesZ rows; empty means flat
    ColliderShape shape() const override { return ColliderShape::HeightField; }
    static void describe(Describer<HeightFieldCollider>& d);
};

// One point where two colliders touch. The normal points from the other collider toward the
// one receiving the report.
struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float separation = 0;  // negative when the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a body learns when it touches something; valid only during the report.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    Vec3 relativeVelocity{0, 0, 0};    // this side's velocity minus the other's, at the contact
    std::vector<ContactPoint> contacts;
};

}  // namespace hb
