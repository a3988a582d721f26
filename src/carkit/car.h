#pragma once
// The kit car: a four-wheeled car driven straight from the "Vertical" and "Horizontal" axes and
// the "Jump" button, without the trucks' vehicle controller. Drive torque fights an air drag
// that grows with the square of the speed and always holds against the motion, the
// front-wheel lock shrinks with speed, standing still or holding "Jump" brakes, and the brake
// lights carry the brake state in their tint's alpha. The key C cycles the camera anchors; the
// driver's hands show only in the second one.
//
// Every kit component reads `controlled`, so several kit cars can stand in one scene with only
// one of them under the player's hands. Transform fields are held as their objects.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PhysicsWheel.h"

namespace hb {

class car : public hb::Component {
public:
    bool controlled = true;
    bool fourWheelDrive = false;
    hb::Ref<hb::GameObject> centerOfMass;  // its local position is the body's centre of mass
    hb::Ref<hb::GameObject> steerWheel;    // the steering-wheel model
    float steerAngle = 0;  // kept for the scenes that set it; nothing reads it
    hb::Array<hb::Ref<hb::GameObject>> cams;
    hb::Array<hb::Ref<hb::GameObject>> backLights;
    hb::Ref<hb::GameObject> hands;
    hb::Color color{1, 1, 1, 1};
    float Cdrag = 0.2f;
    float Fdrag = 0;
    float maxTorque = 1000;
    float maxBrakeTorque = 1000;
    float MaxWheelRotateAngle = 14;  // kept for the scenes that set it; nothing reads it
    float lowestSpeedAtSteer = 45;
    float lowSpeedSteerAngle = 32;
    float highSpeedSteerAngle = 1;
    float torque = 0;
    float steerWheelAngle = 0;
    float steerWheelRotateFactor = 1;
    bool braked = false;
    hb::Ref<hb::WheelCollider> WheelFrontRight;
    hb::Ref<hb::WheelCollider> WheelFrontLeft;
    hb::Ref<hb::WheelCollider> WheelRearRight;
    hb::Ref<hb::WheelCollider> WheelRearLeft;
    hb::Ref<hb::GameObject> wheelFR;
    hb::Ref<hb::GameObject> wheelFL;
    hb::Ref<hb::GameObject> wheelRR;
    hb::Ref<hb::GameObject> wheelRL;
    float speed = 0;
    float oldAngle = 0;
    float newAngle = 0;
    float timer = 0;
    float angleChangeTimer = 0;
    float steerwheelOffset = 0;
    int i = 0;
    hb::Quat rot{1, 0, 0, 0};

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void control();
    void SteerWheelControl();
    void WheelOffset(hb::GameObject& model, hb::WheelCollider& collider);
    void HandBrake();
    void CameraSwitch();

    static void describe(hb::Describer<car>& d);

private:
    // 1 moving forwards or standing, -1 rolling backwards.
    float travelDirection() const;
};

}  // namespace hb
