/*
 * Turns held buttons, wheel angle, tilt and gear lever into throttle, brake, steering and
 * handbrake values. The state is static, so all instances write the same set and readers need no
 * instance. Read throttle() and brake() together, since the lever decides which of them the brake
 * pedal feeds.
 */
#include "platform/vehicle/MobileControls.h"

#include <algorithm>

#include "platform/Input.h"

namespace hb {

bool MobileControls::throttleHeld = false;
bool MobileControls::brakeHeld = false;
bool MobileControls::leftHeld = false;
bool MobileControls::rightHeld = false;
bool MobileControls::handbrakeHeld = false;
float MobileControls::steeringWheelAngle = 0;
float MobileControls::steeringWheelLock = 180;
float MobileControls::tiltForFullLock = 0.5f;
int MobileControls::gearLever = 0;

void MobileControls::describe(Describer<MobileControls>& d) {
    d.shared("throttleHeld", &MobileControls::throttleHeld);
    d.shared("brakeHeld", &MobileControls::brakeHeld);
    d.shared("leftHeld", &MobileControls::leftHeld);
    d.shared("rightHeld", &MobileControls::rightHeld);
    d.shared("handbrakeHeld", &MobileControls::handbrakeHeld);
    d.shared("steeringWheelAngle", &MobileControls::steeringWheelAngle);
    d.shared("steeringWheelLock", &MobileControls::steeringWheelLock);
    d.shared("tiltForFullLock", &MobileControls::tiltForFullLock);
    d.shared("gearLever", &MobileControls::gearLever);
    d.op("holdThrottle", &MobileControls::holdThrottle);
    d.op("holdBrake", &MobileControls::holdBrake);
    d.op("holdLeft", &MobileControls::holdLeft);
    d.op("holdRight", &MobileControls::holdRight);
    d.op("holdHandbrake", &MobileControls::holdHandbrake);
    d.op("setSteeringWheelAngle", &MobileControls::setSteeringWheelAngle);
    d.op("releaseAll", &MobileControls::releaseAll);
    d.op("leverDrive", &MobileControls::leverDrive);
    d.op("leverReverse", &MobileControls::leverReverse);
    d.op("leverOff", &MobileControls::leverOff);
}
HB_COMPONENT(MobileControls);

// Leaves `gearLever` alone, so the chosen gear outlasts letting go of the controls.
void MobileControls::releaseAll() {
    throttleHeld = brakeHeld = leftHeld = rightHeld = handbrakeHeld = false;
    steeringWheelAngle = 0;
}

float MobileControls::throttle() {
    // With the lever used, the gear gives the gas pedal its sign: held at R it answers -1. The
    // brake pedal is left to brake().
    if (gearLever != 0) return throttleHeld ? (gearLever > 0 ? 1.0f : -1.0f) : 0.0f;
    // Both pedals held cancel out to 0.
    return (throttleHeld ? 1.0f : 0.0f) - (brakeHeld ? 1.0f : 0.0f);
}

// Answers 0 while the lever is unused, because throttle() then already carries the pedal as -1.
float MobileControls::brake() { return gearLever != 0 && brakeHeld ? 1.0f : 0.0f; }

float MobileControls::steer(MobileControlMode mode) {
    switch (mode) {
    case MobileControlMode::Buttons:
        return (rightHeld ? 1.0f : 0.0f) - (leftHeld ? 1.0f : 0.0f);
    case MobileControlMode::SteeringWheel:
        // With a lock of 180, an angle of 90 steers 0.5 and 270 is held at 1. The check on the
        // lock keeps a zero out of the division.
        return steeringWheelLock > 0 ? std::clamp(steeringWheelAngle / steeringWheelLock, -1.0f, 1.0f) : 0;
    case MobileControlMode::Tilt:
        // At the initial 0.5, a sideways reading of -0.25 steers -0.5.
        return tiltForFullLock > 0
                   ? std::clamp(Input::acceleration().x / tiltForFullLock, -1.0f, 1.0f)
                   : 0;
    }
    // A mode without a case above steers straight.
    return 0;
}

float MobileControls::handbrake() { return handbrakeHeld ? 1.0f : 0.0f; }

}  // namespace hb
