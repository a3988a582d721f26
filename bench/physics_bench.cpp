// Cost of one physics step of a driving level: trucks on their wheels with trailers on hitches,
// static scenery boxes and trigger volumes (bays, checkpoints, coupling points), the vehicles
// circling so wheels, contacts and triggers all work. Reports milliseconds per step; the frame
// runs at the fixed step, so each iteration is one step with its physics-step hooks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestWorld.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/vehicle/VehicleController.h"

using namespace hb;

namespace {

struct Level {
    int vehicles;
    int trailers;
    int boxes;
    int triggers;
};

Rigidbody& truck(const std::string& name, Vec3 at) {
    GameObject& root = createObject(name);
    root.transform.setPosition(at);
    auto& shape = root.addComponent<BoxCollider>();
    shape.center = {0, 0.6f, 0};
    shape.size = {2, 1, 4.5f};
    auto& rb = root.addComponent<Rigidbody>();
    rb.mass = 1500;
    const Vec3 mounts[4] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = createObject(name + "Wheel" + std::to_string(i));
        w.transform.setParent(&root.transform, false);
        w.transform.localPosition = mounts[i];
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = 0.4f;
    }
    auto& car = root.addComponent<VehicleController>();
    car.topSpeed = 30;
    car.setInputOverride(0.5f, 0.6f, 0);  // round and round
    // The coupling point the trailer's trigger waits for.
    GameObject& hitch = createObject(name + "Joint_01");
    hitch.transform.setParent(&root.transform, false);
    hitch.transform.localPosition = {0, 0.5f, -2.6f};
    auto& hc = hitch.addComponent<SphereCollider>();
    hc.radius = 0.3f;
    hc.isTrigger = true;
    return rb;
}

void trailer(const std::string& name, Rigidbody& towedBy) {
    const Vec3 at = towedBy.transform().position() + Vec3(0, 0, -5.8f);
    GameObject& root = createObject(name);
    root.transform.setPosition(at);
    auto& shape = root.addComponent<BoxCollider>();
    shape.center = {0, 0.8f, 0};
    shape.size = {2.2f, 1.2f, 6};
    root.addComponent<Rigidbody>().mass = 1000;
    for (float x : {-0.9f, 0.9f}) {
        GameObject& w = createObject(name + "Wheel");
        w.transform.setParent(&root.transform, false);
        w.transform.localPosition = {x, 0, -2};
        w.addComponent<WheelCollider>().radius = 0.4f;
    }
    auto& j = root.addComponent<ConfigurableJoint>();
    j.connectedBody = Ref<Rigidbody>(&towedBy);
    j.anchor = {0, 0.5f, 3.2f};
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Locked;
    j.angularXMotion = j.angularZMotion = ConfigurableJointMotion::Limited;
    j.lowAngularXLimit = -20;
    j.highAngularXLimit = 20;
    j.angularZLimit = 20;
}

void build(const Level& level) {
    GameObject& ground = createObject("Ground");
    ground.transform.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {2000, 1, 2000};
    for (int v = 0; v < level.vehicles; ++v) {
        Rigidbody& rb = truck("Truck" + std::to_string(v), {v * 80.0f, 0.62f, 0});
        if (v < level.trailers) trailer("Trailer" + std::to_string(v), rb);
    }
    // Scenery on a grid away from the vehicles' circles.
    for (int i = 0; i < level.boxes; ++i) {
        GameObject& b = createObject("Wall" + std::to_string(i));
        b.transform.setPosition({-100.0f + static_cast<float>(i % 20) * 25, 1, 80.0f + static_cast<float>(i / 20) * 25});
        b.addComponent<BoxCollider>().size = {4, 2, 1};
    }
    // Triggers: half of them on the vehicles' circles, the others elsewhere.
    for (int i = 0; i < level.triggers; ++i) {
        GameObject& t = createObject("Checkpoint" + std::to_string(i));
        const float a = static_cast<float>(i) * 1.3f;
        const float cx = static_cast<float>(i % std::max(level.vehicles, 1)) * 80.0f;
        if (i % 2 == 0) t.transform.setPosition({cx + 12 * std::cos(a), 1, 8 + 12 * std::sin(a)});
        else t.transform.setPosition({-60.0f - static_cast<float>(i) * 10, 1, -60});
        auto& c = t.addComponent<BoxCollider>();
        c.size = {6, 3, 6};
        c.isTrigger = true;
    }
}

void stepLevel(benchmark::State& state, const Level& level) {
    test::TestWorld t({.frameSeconds = Time::kFixedStep});
    engine::World& world = t.world;
    build(level);
    t.frames(150);  // under way, trailers following
    for (auto _ : state) t.frames(1);
    const auto stats = world.system<engine::PhysicsWorld>().stats();
    state.counters["ms_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["trigger_pairs"] = stats.triggerPairs;
    state.counters["contact_pairs"] = stats.collisionPairs;
}

// The game's own five vehicles and two trailers from their prefabs (seats, doors, walkway
// points and all), with the same scenery and triggers.
void BM_StepGamePrefabs(benchmark::State& state) {
    test::TestWorld t({.frameSeconds = Time::kFixedStep});
    engine::World& world = t.world;
    build({0, 0, 300, 30});
    std::vector<std::string> errors;
    std::vector<Rigidbody*> towing;
    for (int v = 0; v < 5; ++v) {
        GameObject* o = engine::SceneLoader::instantiatePrefab(
            world, "prefabs/vehicles/p" + std::to_string(v + 1) + ".json", errors);
        if (!o) continue;
        o->setActive(true);
        o->transform.setPosition({v * 80.0f, 0.1f, 0});
        if (auto* car = o->getComponent<VehicleController>()) car->setInputOverride(0.5f, 0.6f, 0);
        if (v < 2) towing.push_back(o->getComponent<Rigidbody>());
    }
    for (Rigidbody* truck : towing) {
        GameObject* t = engine::SceneLoader::instantiatePrefab(world, "prefabs/vehicles/trailer.json", errors);
        if (!t || !truck) continue;
        t->setActive(true);
        t->transform.setPosition(truck->transform().position() + Vec3(0, 0, -10));
        if (auto* j = t->getComponent<ConfigurableJoint>()) j->connectedBody = Ref<Rigidbody>(truck);
    }
    if (!errors.empty()) {
        state.SkipWithError(errors.front().c_str());
        return;
    }
    t.frames(150);
    for (auto _ : state) t.frames(1);
    state.counters["ms_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepGamePrefabs)->Unit(benchmark::kMillisecond);

// The usual level: one truck with its trailer.
void BM_StepOneTruckWithTrailer(benchmark::State& state) { stepLevel(state, {1, 1, 200, 20}); }
BENCHMARK(BM_StepOneTruckWithTrailer)->Unit(benchmark::kMillisecond);

// The heaviest gameplay scene: all five vehicles awake, two with trailers. Budget: 0.5 ms.
void BM_StepFiveVehiclesTwoTrailers(benchmark::State& state) { stepLevel(state, {5, 2, 300, 30}); }
BENCHMARK(BM_StepFiveVehiclesTwoTrailers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
