#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleSettings.h"

namespace hb {

namespace {
constexpr float kMsToKmh = 3.6f;
// Below this speed pulling the other way changes gear instead of braking.
constexpr float kGearChangeKmh = 2;
// Below this speed a pulled handbrake locks every wheel, so a parked vehicle stays put.
constexpr float kParkingLockKmh = 5;
}  // namespace

void VehicleWheel::describe(Describer<VehicleWheel>& d) {
    d.field("collider", &VehicleWheel::collider);
    d.field("model", &VehicleWheel::model);
    d.field("steer", &VehicleWheel::steer);
    d.field("power", &VehicleWheel::power);
    d.field("handbrake", &VehicleWheel::handbrake);
}
HB_RECORD(VehicleWheel);

void VehicleController::describe(Describer<VehicleController>& d) {
    d.field("speed", &VehicleController::speed);
    d.field("direction", &VehicleController::direction);
    d.field("throttleInput", &VehicleController::throttleInput);
    d.field("steerInput", &VehicleController::steerInput);
    d.field("brakeInput", &VehicleController::brakeInput);
    d.field("handbrakeInput", &VehicleController::handbrakeInput);
    d.field("engineRunning", &VehicleController::engineRunning);
    d.field("canControl", &VehicleController::canControl);
    d.field("topSpeed", &VehicleController::topSpeed);
    d.field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
    d.field("power", &VehicleController::power);
    d.field("handling", &VehicleController::handling);
    d.field("brakeTorque", &VehicleController::brakeTorque);
    d.field("handbrakeTorque", &VehicleController::handbrakeTorque);
    d.field("steerSpeed", &VehicleController::steerSpeed);
    d.field("steerReturnSpeed", &VehicleController::steerReturnSpeed);
    d.field("wheels", &VehicleController::wheels);
    d.field("overturnTime", &VehicleController::overturnTime);
    d.field("onOverturned", &VehicleController::onOverturned);
    d.field("onLevelFailed", &VehicleController::onLevelFailed);
    d.op("levelFailed", &VehicleController::levelFailed);
}
HB_COMPONENT(VehicleController);

Rigidbody* VehicleController::rigidbody() const { return getComponent<Rigidbody>(); }

void VehicleController::setInputOverride(float throttle, float steer, float brake) {
    override_ = {true, std::clamp(throttle, -1.0f, 1.0f), std::clamp(steer, -1.0f, 1.0f),
                 std::clamp(brake, 0.0f, 1.0f)};
}

void VehicleController::clearInputOverride() {
    override_ = {};
    throttleInput = steerInput = 0;
    driverBrake_ = 0;
}

void VehicleController::levelFailed() { onLevelFailed.invoke(); }

void VehicleController::awake() { findWheels(); }

// Wheels in front of the body's origin steer; the others drive and take the handbrake.
void VehicleController::findWheels() {
    if (!wheels.empty()) return;
    for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) {
        VehicleWheel vw;
        vw.collider = Ref<WheelCollider>(w);
        const Vec3 local = transform().inverseTransformPoint(w->transform().position());
        vw.steer = local.z > 0;
        vw.power = local.z <= 0;
        vw.handbrake = local.z <= 0;
        wheels.push_back(vw);
    }
}

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = rigidbody();
    return rb ? glm::dot(rb->velocity, transform().forward()) : 0;
}

void VehicleController::readPlayer() {
    driverHandbrake_ = 0;
    float throttle = 0, steer = 0, brake = 0;
    if (override_.on) {
        throttle = override_.throttle;
        steer = override_.steer;
        brake = override_.brake;
    } else if (VehicleSettings::activePlayerVehicle.tryGet() == this) {
        // Keyboard and controller in every mode; the on-screen controls as the mode says.
        // Whichever asks for more wins, so neither blocks the other.
        auto stronger = [](float a, float b) { return std::abs(b) > std::abs(a) ? b : a; };
        throttle = stronger(Input::getAxis("Vertical"), MobileControls::throttle());
        steer = stronger(Input::getAxis("Horizontal"), MobileControls::steer(VehicleSettings::controlMode));
        driverHandbrake_ = std::max(Input::getButton("Jump") ? 1.0f : 0.0f, MobileControls::handbrake());
        brake = MobileControls::brake();
    } else {
        // Not driven by anyone: the inputs stay as the game set them, except what the player
        // still held when the vehicle stopped being theirs.
        if (drivenByPlayer_) throttleInput = steerInput = driverBrake_ = 0;
        drivenByPlayer_ = false;
        return;
    }
    drivenByPlayer_ = true;
    if (!canControl) throttle = steer = brake = driverHandbrake_ = 0;
    // Pulling against the motion brakes; at a near standstill it changes gear.
    const float kmh = forwardSpeed() * kMsToKmh;
    if (throttle * static_cast<float>(direction) < 0) {
        if (std::abs(kmh) < kGearChangeKmh) {
            direction = throttle > 0 ? 1 : -1;
        } else {
            brake = std::max(brake, std::abs(throttle));
            throttle = 0;
        }
    }
    throttleInput = std::clamp(throttle, -1.0f, 1.0f);
    steer = std::clamp(steer, -1.0f, 1.0f);
    if (override_.on) {
        steerInput = steer;  // the autopilot steers as it decides, without a driver's hands
    } else {
        // Toward the centre (let go, or turning the other way) at the return pace.
        const bool returning = std::abs(steer) < std::abs(steerInput) || steer * steerInput < 0;
        const float rate = returning ? steerReturnSpeed : steerSpeed;
        const float step = std::max(rate, 0.0f) * Time::deltaTime();
        const float gap = steer - steerInput;
        steerInput = std::abs(gap) <= step ? steer : steerInput + std::copysign(step, gap);
    }
    driverBrake_ = brake;
}

void VehicleController::update() {
    readPlayer();
    if (Rigidbody* rb = rigidbody()) speed = glm::length(rb->velocity) * kMsToKmh;
    placeWheelModels();
    checkOverturn();
}

void VehicleController::checkOverturn() {
    Rigidbody* rb = rigidbody();
    if (!VehicleSettings::autoReset || !rb || rb->isKinematic || speed >= 5) return;
    const float roll = transform().eulerAngles().z;
    if (!(roll > 60 && roll < 300)) return;
    overturnTime += Time::deltaTime();
    if (overturnTime > 3) {
        onOverturned.invoke();
        invoke("levelFailed", 3);
        overturnTime = 0;
    }
}

void VehicleController::fixedUpdate() {
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    speed = glm::length(rb->velocity) * kMsToKmh;
    const float kmh = forwardSpeed() * kMsToKmh;

    // Drive: full torque up to near the speed limit of the gear, then tapering off.
    float drive = engineRunning ? throttleInput : 0;
    const float limit = drive >= 0 ? topSpeed : maxReverseSpeed;
    const float over = drive >= 0 ? kmh : -kmh;
    drive *= std::clamp((limit - over) / std::max(limit * 0.05f, 0.1f), 0.0f, 1.0f);
    int powered = 0;
    for (auto& w : wheels) powered += w.power && w.collider;
    const float torque = powered > 0 ? drive * power / static_cast<float>(powered) : 0;

    const float brake = std::clamp(std::max(brakeInput, driverBrake_), 0.0f, 1.0f);
    const float handbrake = std::clamp(std::max(handbrakeInput, driverHandbrake_), 0.0f, 1.0f);
    const bool parked = handbrake > 0.5f && std::abs(kmh) < kParkingLockKmh;
    // Less lock at speed keeps a truck on the road.
    const float steerAngle =
        handling * steerInput * (1 - 0.6f * std::clamp(speed / std::max(topSpeed, 1.0f), 0.0f, 1.0f));

    for (auto& w : wheels) {
        WheelCollider* wc = w.collider.tryGet();
        if (!wc) continue;
        float wheelBrake = brake * brakeTorque;
        if (w.handbrake || parked) wheelBrake = std::max(wheelBrake, handbrake * handbrakeTorque);
        wc->brakeTorque = wheelBrake;
        wc->motorTorque = w.power ? torque : 0;
        if (w.steer) wc->steerAngle = steerAngle;
    }
}

void VehicleController::placeWheelModels() {
    for (auto& w : wheels) {
        WheelCollider* wc = w.collider.tryGet();
        GameObject* model = w.model.tryGet();
        if (!wc || !model) continue;
        Vec3 p;
        Quat r;
        wc->GetWorldPose(p, r);
        model->transform.setPosition(p);
        model->transform.setRotation(r);
    }
}

}  // namespace hb
