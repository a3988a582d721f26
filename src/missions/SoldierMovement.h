#pragma once
// The soldier the player walks through a template level: forward and back with W/S or the
// arrows, turning with A/D, the mouse (while the game holds the pointer), a controller's right
// stick, or the on-screen stick and look area (TouchStick); Shift runs, C crouches. It walks on the ground found by a
// ray below it and stops at walls found by rays ahead of it. Its health reaching zero fails
// the level once. Only the soldier of an active object is played (`current`).
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Hitpoints;

class SoldierMovement : public Component {
public:
    float WalkSpeed = 3.5f;     // metres per second
    float RunSpeed = 6.5f;
    float CrouchSpeed = 1.6f;
    float TurnSpeed = 120;      // degrees per second at a full key, stick or look push
    float MouseSensitivity = 0.15f;  // degrees per pixel of mouse motion
    float MinPitch = -35;       // looking up
    float MaxPitch = 45;        // looking down
    float Radius = 0.45f;       // how close it comes to a wall
    Ref<GameObject> Model;      // the body drawn, squashed while crouching
    float Yaw = 0;              // heading in degrees
    float Pitch = 0;            // the view's pitch, positive looking down
    bool Running = false;
    bool Crouching = false;
    bool Fallen = false;        // health reached zero and the level was told
    bool PointerCaptured = false;  // the game holds the pointer (the fight is on)

    static inline Ref<SoldierMovement> current;  // the soldier being played
    static inline bool touchRun = false;          // the on-screen run button held

    // Whether the fight is on: the level started and neither won nor lost, time running.
    static bool fightOn();

    void start() override;
    void update() override;
    void onDisable() override;

    void ToggleCrouch();
    void ToggleRun();
    void HoldRun(bool held) { touchRun = held; }

    static void describe(Describer<SoldierMovement>& d);

private:
    Vec3 blockedStep(const Vec3& from, Vec3 step) const;
    void settleOnGround();
    void showCrouch();
    Hitpoints* health() const;
    bool crouchShown_ = false;
};

}  // namespace hb
