// A player's hands on a soldier, for scripts: `aim` turns the view with the mouse until the
// cross-hair sits on a target, `walk` holds the forward key and steers with the mouse until the
// played soldier (the active object tagged "Player") stands at a target. Both only give input
// as a player would; the game decides what the soldier does with it.
//
//   aim TARGET [SECONDS]            on target, then keep it there for SECONDS (enemies move)
//                                   or until it has no collider left to hit (it fell)
//   walk TARGET [run] [METRES]      stop within METRES (default 1) on the ground plane, or
//                                   when TARGET is switched off or removed (a pickup taken);
//                                   a soldier held still within 8 m of it is there too
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/InputFeed.h"
#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "engine/Words.h"
#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PhysicsColliders.h"
#include "platform/Render.h"

namespace hb::engine {

namespace {

constexpr float kPixelsPerDegree = 3.0f;  // how hard the hand moves the mouse per degree off
constexpr float kMaxPixels = 60.0f;       // per frame
constexpr float kOnTarget = 0.4f;         // degrees
constexpr double kAimLimit = 5;           // seconds of game time to get on target
constexpr double kWalkLimit = 60;
constexpr int kFrameLimit = 60 * 60 * 5;
// Held still this long with the forward key down, the soldier is stuck or the game has taken
// it over (the level was won as it stepped into the helicopter): there if this close.
constexpr int kStillFrames = 60;
constexpr float kTakenOverThere = 8.0f;

float yawOf(const Vec3& d) { return std::atan2(d.x, d.z) * math::kRad2Deg; }
float elevationOf(const Vec3& d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * math::kRad2Deg; }
float clampPixels(float p) { return std::fmax(-kMaxPixels, std::fmin(kMaxPixels, p)); }

// One frame of the hand on the mouse; true when the cross-hair is on `where`.
bool steerView(const Vec3& where) {
    Camera* eye = Camera::main();
    if (!eye) return false;
    const Vec3 to = where - eye->transform().position();
    const Vec3 f = eye->transform().forward();
    const float yawErr = math::deltaAngle(yawOf(f), yawOf(to));
    const float pitchErr = elevationOf(to) - elevationOf(f);
    if (std::abs(yawErr) < kOnTarget && std::abs(pitchErr) < kOnTarget) return true;
    InputFeed::addMouseMotion(clampPixels(yawErr * kPixelsPerDegree), clampPixels(pitchErr * kPixelsPerDegree), 0);
    return false;
}

// Whether a shot could still meet it: an enabled collider on it or under it.
bool hittable(const GameObject& o) {
    for (Collider* c : o.getComponentsInChildren<Collider>())
        if (c->enabled()) return true;
    return false;
}

CommandResult aim(ScriptContext& ctx, const std::vector<std::string>& args) {
    float hold = 0;
    if (args.size() == 2 && (!parseScriptFloat(args[1], hold) || hold < 0))
        return CommandResult::error(fmt::format("aim: \"{}\" is not a number of seconds", args[1]));
    std::string why;
    GameObject* target = resolveTarget(args[0], why);
    if (!target) return CommandResult::error(why);
    if (!Camera::main()) return CommandResult::error("aim: the scene has no main camera");
    Ref<GameObject> goal(target);
    Vec3 where = target->transform.position();
    const double start = ctx.world.clock().time;
    bool on = false;
    for (int frame = 0; frame < kFrameLimit && ctx.world.clock().time - start <= kAimLimit; ++frame) {
        if (GameObject* g = goal.tryGet()) where = g->transform.position();
        if (steerView(where)) {
            on = true;
            break;
        }
        ctx.runFrame();
    }
    if (!on) return CommandResult::failed(fmt::format("aim {}: the cross-hair is not on it after {} s", args[0], kAimLimit));
    const double holdStart = ctx.world.clock().time;
    for (int frame = 0; frame < kFrameLimit && ctx.world.clock().time - holdStart < hold; ++frame) {
        GameObject* g = goal.tryGet();
        if (!g || !hittable(*g)) break;  // shot down: nothing left to aim at
        where = g->transform.position();
        steerView(where);
        ctx.runFrame();
    }
    return CommandResult::done();
}

CommandResult walk(ScriptContext& ctx, const std::vector<std::string>& args) {
    bool run = false;
    float arrive = 1.0f;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "run") run = true;
        else if (!parseScriptFloat(args[i], arrive) || arrive <= 0)
            return CommandResult::error(fmt::format("walk: \"{}\" is neither run nor a distance in metres", args[i]));
    }
    std::string why;
    GameObject* target = resolveTarget(args[0], why);
    if (!target) return CommandResult::error(why);
    Ref<GameObject> goal(target);
    Vec3 where = target->transform.position();
    const double start = ctx.world.clock().time;
    auto letGo = [] {
        InputFeed::setKey(Key::W, false);
        InputFeed::setKey(Key::LeftShift, false);
    };
    float off = 0;
    int still = 0;
    Vec3 last{0, 0, 0};
    for (int frame = 0; frame < kFrameLimit && ctx.world.clock().time - start <= kWalkLimit; ++frame) {
        GameObject* soldier = findWithTag("Player");
        if (!soldier) {
            letGo();
            return CommandResult::error("walk: no active object tagged \"Player\" to walk");
        }
        GameObject* g = goal.tryGet();
        // A pickup taken (switched off or removed) was reached.
        if (!g || !g->activeInHierarchy()) {
            letGo();
            ctx.runFrame();
            return {};
        }
        where = g->transform.position();
        Vec3 d = where - soldier->transform.position();
        d.y = 0;
        off = std::sqrt(d.x * d.x + d.z * d.z);
        if (off <= arrive) {
            letGo();
            ctx.runFrame();
            return {};
        }
        const float yawErr = math::deltaAngle(yawOf(soldier->transform.forward()), yawOf(d));
        const bool ahead = std::abs(yawErr) < 50;
        const Vec3 now = soldier->transform.position();
        still = ahead && frame > 0 && glm::length(now - last) < 1e-4f ? still + 1 : 0;
        last = now;
        if (still > kStillFrames) {
            letGo();
            if (off <= kTakenOverThere) return {};
            return CommandResult::failed(fmt::format("walk {}: the soldier stands still {:.2f} m away", args[0], off));
        }
        InputFeed::addMouseMotion(clampPixels(yawErr * kPixelsPerDegree), 0, 0);
        // Turns on the spot when the target is well off to the side, as a player would.
        InputFeed::setKey(Key::W, ahead);
        InputFeed::setKey(Key::LeftShift, run);
        ctx.runFrame();
    }
    letGo();
    return CommandResult::failed(fmt::format("walk {}: not there after {} s, {:.2f} m away", args[0], kWalkLimit, off));
}

[[maybe_unused]] const bool kAim = registerScriptCommand(
    {"aim", "aim TARGET [SECONDS]", "the mouse turns the soldier's view onto TARGET, then holds it there", 1, 2, aim});
[[maybe_unused]] const bool kWalk = registerScriptCommand(
    {"walk", "walk TARGET [run] [METRES]", "the forward key and the mouse walk the played soldier to TARGET", 1, 3, walk});

}  // namespace
}  // namespace hb::engine
