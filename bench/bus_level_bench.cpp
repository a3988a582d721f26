// How fast a bus level runs headless: the gameplay scene at level 10 with twenty passengers
// walking to the bus while it drives on, every system of the level awake and the physics
// stepping. One benchmark iteration is one frame at the headless 60 frames a second, so the
// counter `x_real_time` is game seconds simulated per second of computer time on one core.
//
// HAULBAY_ASSETS=DIR runs it against another asset folder (for example a scene being worked on).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/LogSinks.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "level/PlayerPositionManager.h"
#include "level/TruckSwitchManager.h"
#include "missions/gateManager.h"
#include "missions/manController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/TestWorld.h"

using namespace hb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBusLevel = 9;  // level 10: three stops, six passengers of its own

// Opens the level as `haulbay --level 10 --vehicle 2` does and lets its setup run (the assets
// are the game's own, or those HAULBAY_ASSETS names).
bool openBusLevel(test::TestWorld& t, benchmark::State& state) {
    engine::World& world = t.world;
    PlayerPositionManager::currentLevel = kBusLevel;
    TruckSwitchManager::SELECTED_TRUCK = 1;
    const int gameplay = world.sceneIndexOf("gameplay");
    if (gameplay < 0) {
        state.SkipWithError("the build list has no \"gameplay\" scene");
        return false;
    }
    world.requestScene(gameplay);
    t.seconds(3);  // setup, then the late look-ups at 1 s
    return true;
}

// Tops the level's waiting passengers up to `count` with more of the same prefab queueing
// beside the first stop, and sets every one of them walking with the door open.
bool crowdTheStop(engine::World& world, benchmark::State& state, int count) {
    GameObject* stop = findObject("/Levels/Level10/Stop1");
    if (!stop) {
        state.SkipWithError("no /Levels/Level10/Stop1 in the gameplay scene");
        return false;
    }
    std::vector<manController*> people = findObjectsOfType<manController>();
    for (int i = static_cast<int>(people.size()); i < count; ++i) {
        std::vector<std::string> errors;
        GameObject* man = engine::SceneLoader::instantiatePrefab(world, "prefabs/props/passenger.json", errors);
        if (!man) {
            state.SkipWithError(("passenger prefab: " + (errors.empty() ? "?" : errors.front())).c_str());
            return false;
        }
        const Vec3 at = stop->transform.position() + Vec3(4.0f + 1.5f * static_cast<float>(i % 4), 0.2f,
                                                          -6.0f + 1.5f * static_cast<float>(i / 4));
        man->transform.setPosition(at);
    }
    for (int i = 0; i < 2 * 60; ++i) world.frame(kFrame);  // the new ones find the bus at 1 s
    people = findObjectsOfType<manController>();
    if (count == 0) return true;  // the level as it stands, nobody walking
    for (manController* man : people) man->myState = hb::state::walk;
    gateManager* gate = gateManager::instance.tryGet();
    if (!gate) {
        state.SkipWithError("no door controller woke with the bus");
        return false;
    }
    gate->open = true;  // the passengers walk only while the door is open
    state.counters["passengers"] = static_cast<double>(people.size());
    return true;
}

// Argument: passengers walking (0: the level's own six stand waiting).
void BM_BusLevelWithWalkingPassengers(benchmark::State& state) {
    engine::configureLog(false, "");  // the walkers log every step, as the game does
    test::TestWorld t;
    engine::World& world = t.world;
    if (!openBusLevel(t, state) || !crowdTheStop(world, state, static_cast<int>(state.range(0)))) return;
    VehicleController* bus = VehicleSettings::activePlayerVehicle.tryGet();
    if (!bus) {
        state.SkipWithError("no current vehicle");
        return;
    }
    // The bus creeps on along its street, so the wheels, the body and the triggers all work.
    bus->setInputOverride(0.15f, 0, 0);
    int frames = 0;
    for (auto _ : state) {
        world.frame(kFrame);
        if (++frames % 600 == 0) Log::clearCaptured();  // the capture is for tests; keep it small
    }
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusLevelWithWalkingPassengers)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
