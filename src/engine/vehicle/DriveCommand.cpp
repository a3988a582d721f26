// `drive TARGET [reverse]`: the autopilot takes the current vehicle (the package's active
// player vehicle) to TARGET, forward or backing up, stops it there and hands it back. The line
// fails when the vehicle is not standing there after 60 s of game time, or as soon as the game
// has taken the vehicle over (controls off or frozen) and it stands still more than 2 m short
// of TARGET; taken over closer than that, it is there (a bus stop takes the bus as it rolls in).
#include <cmath>
#include <exception>
#include <string>
#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "engine/World.h"
#include "engine/vehicle/Autopilot.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace hb::engine {

namespace {

constexpr double kTimeLimit = 60;  // seconds of game time
// A paused game would never use up game time; the wall of frames stops the line anyway.
constexpr int kFrameLimit = 60 * 60 * 10;
// A vehicle the game stops and takes over this close to the target counts as there.
constexpr float kTakenOverThere = 2;

CommandResult drive(ScriptContext& ctx, const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "reverse"))
        return CommandResult::error("usage: drive TARGET [reverse]");
    std::string error;
    GameObject* target = resolveTarget(args[0], error);
    if (!target) return CommandResult::error(error);
    VehicleController* vehicle = VehicleSettings::activePlayerVehicle.tryGet();
    if (!vehicle)
        return CommandResult::error(
            "drive: there is no current vehicle (VehicleSettings.activePlayerVehicle is empty)");
    Ref<VehicleController> keep(vehicle);
    Ref<GameObject> goal(target);
    Vec3 where = target->transform.position();
    Autopilot pilot(*vehicle, args.size() == 2);
    const double start = ctx.world.clock().time;
    int heldFrames = 0;
    for (int frame = 0; frame < kFrameLimit && ctx.world.clock().time - start <= kTimeLimit; ++frame) {
        if (GameObject* g = goal.tryGet()) where = g->transform.position();
        VehicleController* v = keep.tryGet();
        if (!v) return CommandResult::failed(fmt::format("drive {}: the vehicle was destroyed on the way", args[0]));
        if (pilot.drive(where)) {
            pilot.release();
            return CommandResult::done();
        }
        // The game took the vehicle over (a bus stop freezes the bus and takes its controls):
        // no use waiting out the minute.
        const Rigidbody* rb = v->rigidbody();
        const bool takenOver = !v->canControl || (rb && rb->isKinematic);
        heldFrames = takenOver && v->speed < Autopilot::kStoppedKmh ? heldFrames + 1 : 0;
        if (heldFrames > 60) {
            // Stopped by the game at the target (a bus stop takes the bus as it rolls in): there.
            const float off = pilot.distanceTo(where);
            const std::string why = v->canControl ? "its body is frozen" : "its canControl is off";
            pilot.release();
            if (off <= kTakenOverThere) {
                Log::info(fmt::format("drive {}: the game took the vehicle over {:.2f} m from there ({})",
                                      args[0], off, why));
                return CommandResult::done();
            }
            return CommandResult::failed(
                fmt::format("drive {}: the game took the vehicle over {:.2f} m from there ({})", args[0], off, why));
        }
        ctx.runFrame();
    }
    VehicleController* v = keep.tryGet();
    if (!v) return CommandResult::failed(fmt::format("drive {}: the vehicle was destroyed on the way", args[0]));
    CommandResult late = CommandResult::failed(
        fmt::format("drive {}: not there after {} s: {:.2f} m away at {:.1f} km/h{}", args[0], kTimeLimit,
                    pilot.distanceTo(where), v->speed, v->canControl ? "" : " (its canControl is off)"));
    pilot.release();
    return late;
}

// `expect near TARGET TARGET2 METRES`: TARGET stands within METRES of TARGET2 on the ground
// plane (heights differ: a vehicle's origin rides above the marker it parks on).
CommandResult near(ScriptContext&, const std::vector<std::string>& args) {
    std::string error;
    GameObject* a = resolveTarget(args[0], error);
    GameObject* b = a ? resolveTarget(args[1], error) : nullptr;
    float limit = 0;
    const bool number = parseScriptFloat(args[2], limit) && limit >= 0;
    if (!a || !b || !number)
        return CommandResult::error(!number ? fmt::format("expect near: \"{}\" is not a distance in metres", args[2])
                                            : error);
    Vec3 d = a->transform.position() - b->transform.position();
    d.y = 0;
    const float dist = glm::length(d);
    return CommandResult::check(
        dist <= limit, fmt::format("{} is {:.3f} m from {}, expected at most {}", args[0], dist, args[1], args[2]));
}

[[maybe_unused]] const bool kDrive = registerScriptCommand(
    {"drive", "drive TARGET [reverse]", "the autopilot drives the current vehicle to TARGET", 1, 2, drive});
[[maybe_unused]] const bool kNear = registerScriptExpectation(
    {"near", "expect near TARGET TARGET2 METRES", "TARGET within METRES of TARGET2 on the ground", 3, near});

}  // namespace
}  // namespace hb::engine
