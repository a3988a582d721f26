#pragma once
// A rigid body: makes its object move under gravity, forces and contacts. Colliders on the
// same object and on child objects (without a body of their own) make up its shape.
//
// The fields are the body's settings and state; change them at any time. Before each physics
// step the world takes over whatever changed: new mass, drag or switches, a velocity the game
// wrote, and a pose the game gave the object (the body is moved there at once). After the step
// the object is put where its body went and `velocity` / `angularVelocity` are refreshed.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1;             // kilograms
    float drag = 0;             // linear drag, per second
    float angularDrag = 0.05f;  // angular drag, per second
    bool useGravity = true;
    bool isKinematic = false;   // moved only by the game, never by forces or contacts
    Vec3 velocity{0, 0, 0};         // metres per second, world space
    Vec3 angularVelocity{0, 0, 0};  // radians per second, world space
    Vec3 centerOfMass{0, 0, 0};     // in the object's local space

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Moves a kinematic body to the pose at the next step, pushing what is in the way; a
    // dynamic body is carried there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    Vec3 worldCenterOfMass() const;
    // Velocity of the body at a world point, from its linear and angular velocity.
    Vec3 getPointVelocity(const Vec3& worldPoint) const;
    bool isSleeping() const { return sleeping_; }
    void wakeUp();

    static void describe(Describer<Rigidbody>& d);
    void onEnable() override;
    void onDisable() override;

    // What the game asked for since the last step; the physics world drains it.
    struct Pending {
        Vec3 force{0, 0, 0};          // newtons, through the centre of mass
        Vec3 torque{0, 0, 0};         // newton metres
        Vec3 impulse{0, 0, 0};        // newton seconds
        Vec3 angularImpulse{0, 0, 0};
        bool movePosition = false;
        bool moveRotation = false;
        Vec3 targetPosition{0, 0, 0};
        Quat targetRotation{1, 0, 0, 0};
        bool wake = false;
        void clear() { *this = Pending{}; }
    };
    Pending& pending() { return pending_; }
    void setSleepingRaw(bool s) { sleeping_ = s; }

private:
    Pending pending_;
    bool sleeping_ = false;
};

}  // namespace hb
