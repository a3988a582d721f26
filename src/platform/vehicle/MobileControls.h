#pragma once
// The phone's on-screen driving controls, as the vehicle reads them: which pedal and steering
// buttons are held, how far the steering wheel is turned, and the tilt of the device (from
// Input::acceleration). The desktop draws the widgets and writes what the player holds; the
// active player vehicle reads the part its control mode asks for (VehicleSettings::controlMode):
//   Buttons        the pedals and the left/right buttons
//   SteeringWheel  the pedals and the wheel
//   Tilt           the pedals and the device's tilt
// Keyboard and game controller drive in every mode as well.
//
// Buttons bind to the operations (`holdThrottle` true on press, false on release, ...).
//
// The gear lever of the driving screen, once the player moves it, chooses the gear the pedals
// drive in: with it at D the GAS pedal drives forward, at R it backs up, and BRAKE only brakes.
// Until then (and again in every newly loaded scene that has these controls) the pedals work
// as without it: BRAKE brakes and, at a standstill, backs up.
#include "platform/Component.h"
#include "platform/vehicle/VehicleSettings.h"

namespace hb {

class MobileControls : public Component {
public:
    static bool throttleHeld;
    static bool brakeHeld;   // the brake pedal; at a standstill it backs up
    static bool leftHeld;
    static bool rightHeld;
    static bool handbrakeHeld;
    // Steering wheel turn in degrees, positive to the right; a full lock is `steeringWheelLock`.
    static float steeringWheelAngle;
    static float steeringWheelLock;
    // Sideways tilt (Input::acceleration().x) that gives a full lock.
    static float tiltForFullLock;
    // The gear lever: 0 not used, 1 at D, -1 at R.
    static int gearLever;

    void holdThrottle(bool held) { throttleHeld = held; }
    void holdBrake(bool held) { brakeHeld = held; }
    void holdLeft(bool held) { leftHeld = held; }
    void holdRight(bool held) { rightHeld = held; }
    void holdHandbrake(bool held) { handbrakeHeld = held; }
    void setSteeringWheelAngle(float degrees) { steeringWheelAngle = degrees; }
    void leverDrive() { gearLever = 1; }
    void leverReverse() { gearLever = -1; }
    void leverOff() { gearLever = 0; }
    // Lets go of everything (the controls were hidden or the level ended).
    void releaseAll();

    // What the controls ask for in a control mode: throttle -1..1 (the brake pedal reads as
    // -1 while the lever is not used), brake 0 or 1 (the brake pedal with the lever used),
    // steering -1..1, handbrake 0 or 1.
    static float throttle();
    static float brake();
    static float steer(MobileControlMode mode);
    static float handbrake();

    static void describe(Describer<MobileControls>& d);
    void start() override { gearLever = 0; }
};

}  // namespace hb
