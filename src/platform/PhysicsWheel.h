#pragma once
// A wheel of a vehicle: a ray cast down from its object along the object's local down axis,
// a spring and damper, tyre grip, drive and brake. Wheels sit on child objects of the body's
// object; the wheel's own object does not move, GetWorldPose tells where to draw the wheel.
#include "platform/Math.h"
#include "platform/PhysicsColliders.h"

namespace hb {

struct WheelHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 forwardDir{0, 0, 0};
    Vec3 sidewaysDir{0, 0, 0};
    float force = 0;          // suspension force, newtons
    float forwardSlip = 0;    // tyre surface speed minus ground speed along the wheel, m/s
    float sidewaysSlip = 0;   // ground speed across the wheel, m/s
    Collider* collider = nullptr;
};

class WheelCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float mass = 20;
    float suspensionDistance = 0.3f;  // metres of travel
    float suspensionSpring = 35000;   // newtons per metre
    float suspensionDamper = 4500;    // newton seconds per metre
    float friction = 1.2f;            // tyre grip coefficient
    // How much of the tyres' sideways grip tips the body over in a turn: 1 acts at the road, as
    // on a real vehicle; smaller values act nearer the centre of mass and keep the body flatter.
    float rollInfluence = 0.1f;
    float motorTorque = 0;            // newton metres, positive drives forward
    float brakeTorque = 0;            // newton metres
    float steerAngle = 0;             // degrees, positive turns right

    // State after the last physics step.
    float rpm = 0;
    bool isGrounded = false;

    bool GetGroundHit(WheelHit& hit) const;
    // Where the visible wheel stands: suspension, steering and spin applied.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    ColliderShape shape() const override { return ColliderShape::Wheel; }
    static void describe(Describer<WheelCollider>& d);

    // Written by the physics world after each step.
    struct Contact {
        bool valid = false;
        WheelHit hit;
        Ref<Collider> collider;
        Vec3 posePosition{0, 0, 0};
        Quat poseRotation{1, 0, 0, 0};
        bool poseValid = false;
    };
    Contact& contact() { return contact_; }

private:
    Contact contact_;
};

}  // namespace hb
