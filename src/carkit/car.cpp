/*
 * Turns the player's input into wheel torque, steering and braking, and shows the result on the
 * models. update reads the input each frame and writes torque and steering to the wheel colliders;
 * fixedUpdate measures speed, decides on the brakes, computes the drag that the next control call
 * uses, and copies collider poses and light colour to the models. speed, Fdrag and color carry
 * state between the two.
 */
#include "carkit/car.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

namespace {

const char* const kTint = "_TintColor";

MeshRenderer& rendererOf(GameObject& light) {
    auto* renderer = light.getComponent<MeshRenderer>();
    if (!renderer) throw MissingReference("the brake light " + light.name + " has no MeshRenderer");
    return *renderer;
}

}  // namespace

void car::start() {
    if (auto* body = getComponent<Rigidbody>()) body->centerOfMass = centerOfMass->transform.localPosition;
    // The first brake light gives the tint for all of them, so backLights needs at least one
    // entry.
    color = rendererOf(*backLights[0]).material.getColor(kTint);
    rot = steerWheel->transform.rotation();
    hands->setActive(false);
    // Leaves anchor 0 as the active one, in step with i starting at 0.
    for (int c = 1; c < cams.length(); ++c) cams[c]->setActive(false);
}

void car::update() {
    if (!controlled) return;
    CameraSwitch();
    control();
}

void car::fixedUpdate() {
    if (controlled) {
        auto* body = getComponent<Rigidbody>();
        speed = body ? glm::length(body->velocity) * 3.6f : 0.0f;
        HandBrake();
    }
    // From here on the work is done for an uncontrolled car as well, so its wheel models still
    // follow their colliders when it rolls.
    Fdrag = Cdrag * speed * speed;
    WheelOffset(*wheelFL, *WheelFrontLeft);
    WheelOffset(*wheelFR, *WheelFrontRight);
    WheelOffset(*wheelRL, *WheelRearLeft);
    WheelOffset(*wheelRR, *WheelRearRight);
    for (int l = 0; l < backLights.length(); ++l) rendererOf(*backLights[l]).material.setColor(kTint, color);
}

void car::control() {
    const float vertical = Input::getAxis("Vertical");
    torque = maxTorque * vertical;
    // Pulling back at speed does not drive the car backwards; the brakes are the player's.
    if (vertical < 0 && speed > 20) torque = 0;
    // Air drag holds against the way the car moves: rolling backwards it pushes forwards.
    torque -= Fdrag * travelDirection();
    // HandBrake sets these back to zero in the physics step, so holding the brake wins over the
    // throttle there.
    WheelRearRight->motorTorque = torque;
    WheelRearLeft->motorTorque = torque;
    if (fourWheelDrive) {
        WheelFrontLeft->motorTorque = torque;
        WheelFrontRight->motorTorque = torque;
    }
    SteerWheelControl();
}

// Without a body, or when moving exactly sideways, the answer is 1, so the drag then counts
// against forward drive.
float car::travelDirection() const {
    auto* body = getComponent<Rigidbody>();
    if (!body) return 1;
    return glm::dot(body->velocity, transform().forward()) < 0 ? -1.0f : 1.0f;
}

void car::SteerWheelControl() {
    // A small random wobble makes the wheel in the driver's hands look alive at speed.
    if (angleChangeTimer < 0) {
        // The swing grows with speed: at 50 km/h it is up to 20 degrees either way. It affects
        // only the steering-wheel model, not the road wheels.
        steerwheelOffset = Random::range(-0.4f, 0.4f) * speed;
        // Adding to the timer rather than setting it carries the small overshoot into the next
        // interval.
        angleChangeTimer += Random::range(0.2f, 1.0f);
    }
    // lowestSpeedAtSteer is in metres per second and must not be zero. At 81 km/h, 22.5 / 45 gives
    // t = 0.5 and a lock of 32 - 31 * 0.5 = 16.5 degrees; from 162 km/h on the lock stays at 1
    // degree.
    const float t = std::clamp((speed / 3.6f) / lowestSpeedAtSteer, 0.0f, 1.0f);
    const float wheelAngle =
        (lowSpeedSteerAngle + (highSpeedSteerAngle - lowSpeedSteerAngle) * t) * Input::getAxis("Horizontal");
    WheelFrontLeft->steerAngle = wheelAngle;
    WheelFrontRight->steerAngle = wheelAngle;

    timer += Time::deltaTime() * steerWheelRotateFactor;
    // The model turns ten times as far as the road wheels, so a wheel angle of 16.5 asks for 165
    // degrees plus the wobble.
    const float target = steerwheelOffset + wheelAngle * 10;
    steerWheelAngle = oldAngle + (target - oldAngle) * std::clamp(timer, 0.0f, 1.0f);
    newAngle = steerWheelAngle;
    steerWheel->transform.localRotation = rot * math::euler(0, steerWheelAngle, 0);
    oldAngle = steerWheelAngle;
    if (oldAngle == newAngle) timer = 0;
    angleChangeTimer -= Time::deltaTime();
}

void car::WheelOffset(GameObject& model, WheelCollider& collider) {
    Vec3 position;
    Quat rotation;
    // GetWorldPose fills both variables. The copy goes one way, from physics to model, so moving
    // the model by hand does not last.
    collider.GetWorldPose(position, rotation);
    model.transform.setPosition(position);
    model.transform.setRotation(rotation);
}

void car::HandBrake() {
    const bool holding = Input::getButton("Jump");
    // The cast drops the fraction, so anything below 1 km/h counts as standing. A car left to roll
    // out is held there until the throttle is touched.
    const bool standing = Input::getAxis("Vertical") == 0 && static_cast<int>(speed) == 0;
    if (holding || standing) {
        braked = true;
        WheelRearLeft->brakeTorque = maxBrakeTorque;
        WheelRearRight->brakeTorque = maxBrakeTorque;
        WheelRearRight->motorTorque = 0;
        WheelRearLeft->motorTorque = 0;
        if (fourWheelDrive) {
            WheelFrontLeft->brakeTorque = maxBrakeTorque;
            WheelFrontRight->brakeTorque = maxBrakeTorque;
            WheelFrontLeft->motorTorque = 0;
            WheelFrontRight->motorTorque = 0;
        }
        // Changes only the stored colour; fixedUpdate writes it to the lights later in the same
        // step.
        color.a = 1;
    } else {
        braked = false;
        // All four brakes are released whatever fourWheelDrive says, so none stays on if the flag
        // changed while braking.
        WheelFrontLeft->brakeTorque = 0;
        WheelFrontRight->brakeTorque = 0;
        WheelRearLeft->brakeTorque = 0;
        WheelRearRight->brakeTorque = 0;
        color.a = 0.5f;
    }
}

void car::CameraSwitch() {
    Camera* mainCamera = Camera::main();
    if (!mainCamera) {
        Log::info("please add a camera to the scene with tag 'MainCamera' ");
        return;
    }
    if (Input::getKeyDown(Key::C)) {
        // The old anchor goes off before the index moves. With three anchors i runs 0, 1, 2 and
        // back to 0, and with a single one that anchor is simply switched on again.
        cams[i]->setActive(false);
        ++i;
        if (i >= cams.length()) i = 0;
        cams[i]->setActive(true);
        hands->setActive(i == 1);
    }
    // The cockpit view rides on its anchor; the other anchors carry their own camera scripts.
    if (i == 1) {
        // Done every frame, since the anchor moves with the car.
        mainCamera->transform().setPosition(cams[1]->transform.position());
        mainCamera->transform().setRotation(cams[1]->transform.rotation());
    }
}

// rot is not listed here; start takes it from the steering-wheel model.
void car::describe(Describer<car>& d) {
    d.field("controlled", &car::controlled);
    d.field("fourWheelDrive", &car::fourWheelDrive);
    d.field("centerOfMass", &car::centerOfMass);
    d.field("steerWheel", &car::steerWheel);
    d.field("steerAngle", &car::steerAngle);
    d.field("cams", &car::cams);
    d.field("backLights", &car::backLights);
    d.field("hands", &car::hands);
    d.field("color", &car::color);
    d.field("Cdrag", &car::Cdrag);
    d.field("Fdrag", &car::Fdrag);
    d.field("maxTorque", &car::maxTorque);
    d.field("maxBrakeTorque", &car::maxBrakeTorque);
    d.field("MaxWheelRotateAngle", &car::MaxWheelRotateAngle);
    d.field("lowestSpeedAtSteer", &car::lowestSpeedAtSteer);
    d.field("lowSpeedSteerAngle", &car::lowSpeedSteerAngle);
    d.field("highSpeedSteerAngle", &car::highSpeedSteerAngle);
    d.field("torque", &car::torque);
    d.field("steerWheelAngle", &car::steerWheelAngle);
    d.field("steerWheelRotateFactor", &car::steerWheelRotateFactor);
    d.field("braked", &car::braked);
    d.field("WheelFrontRight", &car::WheelFrontRight);
    d.field("WheelFrontLeft", &car::WheelFrontLeft);
    d.field("WheelRearRight", &car::WheelRearRight);
    d.field("WheelRearLeft", &car::WheelRearLeft);
    d.field("wheelFR", &car::wheelFR);
    d.field("wheelFL", &car::wheelFL);
    d.field("wheelRR", &car::wheelRR);
    d.field("wheelRL", &car::wheelRL);
    d.field("speed", &car::speed);
    d.field("oldAngle", &car::oldAngle);
    d.field("newAngle", &car::newAngle);
    d.field("timer", &car::timer);
    d.field("angleChangeTimer", &car::angleChangeTimer);
    d.field("steerwheelOffset", &car::steerwheelOffset);
    d.field("i", &car::i);
    d.op("control", &car::control);
    d.op("SteerWheelControl", &car::SteerWheelControl);
    d.op("HandBrake", &car::HandBrake);
    d.op("CameraSwitch", &car::CameraSwitch);
}
HB_COMPONENT(car);

}  // namespace hb
