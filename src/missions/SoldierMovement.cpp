/*
 * Drives the played soldier from keys, mouse and touch, and names the current one for the camera,
 * buttons, pickups and hostages. Each update handles death first, then asks fightOn whether play
 * is running, and only then turns, steps and picks the figure's state. A step goes through
 * blockedStep for walls and settleOnGround for height. The static current and fightOn are shared
 * with other components, which use them to find the player and to stand still when play stops.
 */
#include "missions/SoldierMovement.h"

#include <algorithm>
#include <cmath>

#include "level/GamePlayUIController.h"
#include "shared/FigureAnimation.h"
#include "missions/Hitpoints.h"
#include "shared/ShooterLayers.h"
#include "missions/ShoulderCamera.h"
#include "missions/SoldierWeapons.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Minimap.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/TouchStick.h"

namespace hb {

namespace {
constexpr float kHalfHeight = 1.0f;  // the body's centre above its feet
}

// Play is on only with a gameplay screen, no win or loss, running time and active level content. A
// zero time scale, as in a pause, therefore stops everything that asks here.
bool SoldierMovement::fightOn() {
    GamePlayUIController* screen = GamePlayUIController::share.tryGet();
    if (!screen || screen->LevelUpp || screen->LevelFaill || Time::timeScale() <= 0) return false;
    GameObject* content = screen->LevelContainer.tryGet();
    return content && content->activeInHierarchy();
}

void SoldierMovement::start() {
    current = this;
    Yaw = transform().eulerAngles().y;
    if (Minimap* radar = findObjectOfType<Minimap>()) radar->setTarget(&gameObject());
    settleOnGround();
}

void SoldierMovement::onDisable() {
    // Only the current soldier may release the pointer and stick; another one being disabled must
    // not take them from the one in play.
    if (current.tryGet() != this) return;
    Input::setPointerCaptured(false);
    TouchStick::setShown(false);
}

Hitpoints* SoldierMovement::health() const { return getComponent<Hitpoints>(); }

void SoldierMovement::ToggleCrouch() { Crouching = !Crouching; }
void SoldierMovement::ToggleRun() { Running = !Running; }

// A step toward a wall stops short of it; along a wall it slides.
Vec3 SoldierMovement::blockedStep(const Vec3& from, Vec3 step) const {
    // The first pass may turn the step along a wall, and the second checks that new step. If that
    // is blocked too, as in a corner, the result is no movement.
    for (int pass = 0; pass < 2; ++pass) {
        const float len = glm::length(step);
        if (len < 1e-5f) return Vec3(0);
        const Vec3 dir = step / len;
        RaycastHit hit;
        bool blocked = false;
        // Two rays catch both low and tall obstacles. With the centre 1 m above the feet they run
        // 0.4 m and 1.4 m above the ground.
        for (float dy : {-0.6f, 0.4f}) {
            if (!Physics::raycast(from + Vec3(0, dy, 0), dir, len + Radius, hit, shooter::kAllButPlayer)) continue;
            Vec3 n = hit.normal;
            n.y = 0;
            // A surface facing almost straight up or down has no sideways normal to slide along,
            // so it does not count as a wall.
            if (glm::length(n) < 1e-3f) continue;
            n = glm::normalize(n);
            // Removes only the part of the step that goes into the wall: a step of (0.1, 0, 0.1)
            // against a normal of (-1, 0, 0) becomes (0, 0, 0.1). The min leaves a step leading
            // away from the wall unchanged.
            step -= n * std::min(0.0f, glm::dot(step, n));
            blocked = true;
            break;
        }
        if (!blocked) return step;
    }
    return Vec3(0);
}

void SoldierMovement::settleOnGround() {
    Vec3 p = transform().position();
    RaycastHit hit;
    // The ray starts 1.5 m above the centre and so reaches 4.5 m below it. If it meets nothing,
    // the height stays as it was.
    if (Physics::raycast(p + Vec3(0, 1.5f, 0), {0, -1, 0}, 6, hit, shooter::kAllButPlayer)) {
        p.y = hit.point.y + kHalfHeight;
        transform().setPosition(p);
    }
}

void SoldierMovement::showCrouch() {
    // A skinned figure crouches in its own pose (see showState); a plain shape is squashed.
    if (crouchShown_ == Crouching || figureAnimator(*this)) return;
    crouchShown_ = Crouching;
    if (GameObject* body = Model.tryGet()) {
        // Scale and offset change together to keep the feet in place: for a shape one unit high
        // the bottom is at -1 both standing (2.0 / 2) and crouching (0.35 + 1.3 / 2).
        body->transform.localScale.y = Crouching ? 1.3f : 2.0f;
        body->transform.localPosition.y = Crouching ? -0.35f : 0.0f;
    }
}

void SoldierMovement::update() {
    // An active soldier claims the role whenever current points elsewhere, for example after the
    // previous one has gone.
    if (current.tryGet() != this && gameObject().activeInHierarchy()) current = this;
    Hitpoints* hp = health();
    // Fallen latches, so the fall and the level failure are reported once and not on every frame
    // after death.
    if (hp && hp->dead() && !Fallen) {
        Fallen = true;
        if (figureAnimator(*this)) showFigureState(*this, "fall");
        else transform().setEulerAngles({0, Yaw, 80});
        Log::info("The player has fallen");
        if (auto* screen = GamePlayUIController::share.tryGet()) screen->LevelFailMethod();
    }
    const bool playing = fightOn() && !Fallen;
    // Set on every frame in both directions, so the pointer and stick are given back as soon as
    // play stops.
    Input::setPointerCaptured(playing);
    PointerCaptured = playing;
    TouchStick::setShown(playing);
    if (!playing) {
        if (!Fallen) showFigureState(*this, "idle");
        return;
    }
    if (Input::getKeyDown(Key::Escape)) {
        if (auto* screen = GamePlayUIController::share.tryGet()) screen->PauseBtnClick();
        // Playing was worked out before the pause, so the pointer and stick must be released here
        // for this frame.
        Input::setPointerCaptured(false);
        PointerCaptured = false;
        TouchStick::setShown(false);
        return;
    }
    const Vec2 stick = TouchStick::stick();
    const Vec2 look = TouchStick::takeLook();
    const float dt = Time::deltaTime();
    if (Input::getKeyDown(Key::C)) ToggleCrouch();
    // Turning: keys and sticks at a rate, the mouse and the look area by the distance dragged.
    const float turn = std::clamp(Input::getAxis("Horizontal") + stick.x, -1.0f, 1.0f);
    Yaw += turn * TurnSpeed * dt + Input::getAxis("Look X") * TurnSpeed * dt;
    Pitch -= Input::getAxis("Look Y") * TurnSpeed * 0.6f * dt;
    Yaw += (Input::getAxis("Mouse X") + look.x) * MouseSensitivity;
    Pitch -= (Input::getAxis("Mouse Y") + look.y) * MouseSensitivity;
    // The heading wraps, so 370 becomes 10, while the pitch stops at its limits.
    Yaw = math::repeat(Yaw, 360);
    Pitch = std::clamp(Pitch, MinPitch, MaxPitch);
    // Only the heading turns the body; ShoulderCamera reads Pitch directly.
    transform().setEulerAngles({0, Yaw, 0});

    const float ahead = std::clamp(Input::getAxis("Vertical") + stick.y, -1.0f, 1.0f);
    // Running needs forward movement and a standing soldier, so backing away is done at walking
    // speed.
    const bool run = (Running || touchRun || Input::getKey(Key::LeftShift)) && !Crouching && ahead > 0;
    const float speed = Crouching ? CrouchSpeed : run ? RunSpeed : WalkSpeed;
    bool moved = false;
    if (std::abs(ahead) > 1e-3f) {
        const Vec3 step = transform().forward() * (ahead * speed * dt);
        const Vec3 from = transform().position();
        const Vec3 taken = blockedStep(from, step);
        // Judged by the step actually taken, so a soldier pressed against a wall does not show a
        // walk.
        moved = glm::length(taken) > 1e-5f;
        transform().setPosition(from + taken);
        settleOnGround();
    }
    showCrouch();
    showState(moved, run);
}

// What the body shows: crouching over everything, then the weapon (a shot just fired, the
// aim held), then the feet.
void SoldierMovement::showState(bool moved, bool run) {
    const SoldierWeapons* arms = getComponent<SoldierWeapons>();
    // The same test as in ShoulderCamera::lateUpdate; the two must agree, or the figure and the
    // view would differ on aiming.
    const bool aiming = ShoulderCamera::touchAim || (Input::pointerCaptured() && Input::getMouseButton(1));
    // The first match wins: a shot less than 0.35 s old shows as firing even while running, and an
    // aim held on the move shows as a walk or run.
    const char* state = Crouching                            ? "crouch"
                        : arms && arms->SinceShot < 0.35f    ? "fire"
                        : aiming && !moved                   ? "aim"
                        : moved                              ? (run ? "run" : "walk")
                                                             : "idle";
    showFigureState(*this, state);
}

void SoldierMovement::describe(Describer<SoldierMovement>& d) {
    d.field("WalkSpeed", &SoldierMovement::WalkSpeed);
    d.field("RunSpeed", &SoldierMovement::RunSpeed);
    d.field("CrouchSpeed", &SoldierMovement::CrouchSpeed);
    d.field("TurnSpeed", &SoldierMovement::TurnSpeed);
    d.field("MouseSensitivity", &SoldierMovement::MouseSensitivity);
    d.field("MinPitch", &SoldierMovement::MinPitch);
    d.field("MaxPitch", &SoldierMovement::MaxPitch);
    d.field("Radius", &SoldierMovement::Radius);
    d.field("Model", &SoldierMovement::Model);
    d.field("Yaw", &SoldierMovement::Yaw);
    d.field("Pitch", &SoldierMovement::Pitch);
    d.field("Running", &SoldierMovement::Running);
    d.field("Crouching", &SoldierMovement::Crouching);
    d.field("Fallen", &SoldierMovement::Fallen);
    d.field("PointerCaptured", &SoldierMovement::PointerCaptured);
    d.shared("current", &SoldierMovement::current);
    d.shared("touchRun", &SoldierMovement::touchRun);
    d.op("ToggleCrouch", &SoldierMovement::ToggleCrouch);
    d.op("ToggleRun", &SoldierMovement::ToggleRun);
    d.op("HoldRun", &SoldierMovement::HoldRun);
}
HB_COMPONENT(SoldierMovement);

}  // namespace hb
