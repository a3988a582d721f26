#pragma once
// The vehicle controller of the trucks and buses: turns throttle, steering and brakes into
// wheel torques and steer angles, reports speed, and reports an overturned vehicle.
//
// Inputs. The active player vehicle (VehicleSettings) reads the axes "Vertical" (throttle,
// or brake while rolling the other way) and "Horizontal" (steering) and the button "Jump"
// (handbrake) each frame, and the on-screen controls its control mode asks for
// (MobileControls), unless `canControl` is off. An input override (the autopilot) takes the
// player's place. The game's own `brakeInput` and `handbrakeInput` act on top of whatever
// drives the vehicle, and stay as the game set them. A vehicle that stops being the player's
// lets go of what the player held.
//
// Overturn report: every frame, while VehicleSettings::autoReset is on, the speed is below
// 5 km/h, the body is not kinematic and the roll angle lies strictly between 60 and 300
// degrees, the frame time is added to `overturnTime`. Past 3 s `onOverturned` fires, the
// operation `levelFailed` is called 3 s later (it fires `onLevelFailed`), and `overturnTime`
// starts again from 0. It is not cleared while the vehicle is upright.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Physics.h"

namespace hb {

// One wheel of the vehicle and what it does.
struct VehicleWheel {
    Ref<WheelCollider> collider;
    Ref<GameObject> model;  // the visible wheel, placed at the collider's pose every frame
    bool steer = false;
    bool power = false;
    bool handbrake = false;
    static void describe(Describer<VehicleWheel>& d);
};

class VehicleController : public Component {
public:
    // State.
    float speed = 0;     // km/h, never negative
    int direction = 1;   // 1 in the forward gear, -1 in reverse
    float throttleInput = 0;  // -1..1, from the player or the override
    float steerInput = 0;     // -1..1
    float brakeInput = 0;     // 0..1, set by the game
    float handbrakeInput = 0; // 0..1, set by the game
    bool engineRunning = true;
    bool canControl = true;

    // Tuning.
    float topSpeed = 90;        // km/h
    float maxReverseSpeed = 25; // km/h
    float power = 2500;         // engine torque in newton metres, shared by the driven wheels
    float handling = 35;        // steer angle at standstill, degrees
    float brakeTorque = 3000;   // per wheel at full brake
    float handbrakeTorque = 5000;
    // How fast the driver's steering turns toward what is asked, and back to the centre when
    // let go, in full locks per second: every device (keys, pedal buttons, the wheel, tilt, a
    // stick) turns the wheels at a pace a driver could, and they come back straight by themselves.
    float steerSpeed = 3;
    float steerReturnSpeed = 5;
    Array<VehicleWheel> wheels;  // found on the child objects when empty

    // Overturn report.
    float overturnTime = 0;
    Event onOverturned;
    Event onLevelFailed;

    Rigidbody* rigidbody() const;

    // Drives the vehicle in the player's place until cleared (automation).
    void setInputOverride(float throttle, float steer, float brake);
    void clearInputOverride();
    bool hasInputOverride() const { return override_.on; }

    void levelFailed();

    static void describe(Describer<VehicleController>& d);
    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    struct Override {
        bool on = false;
        float throttle = 0, steer = 0, brake = 0;
    };
    void findWheels();
    void readPlayer();
    void checkOverturn();
    void placeWheelModels();
    float forwardSpeed() const;  // m/s along the vehicle's forward axis

    Override override_;
    float driverBrake_ = 0;      // brake the driver asks for by pulling against the motion
    float driverHandbrake_ = 0;
    bool drivenByPlayer_ = false;  // the player or the override drove it last frame
};

}  // namespace hb
