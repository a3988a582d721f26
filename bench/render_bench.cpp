// Frame time of a bus stop scene of about 500 renderers at 1280x720 with Mesa's software
// renderer, for each quality level: the follow camera drives along the road past the stop, so
// culling, shadows and fog all see a moving view. Run with LIBGL_ALWAYS_SOFTWARE=1 to be sure
// llvmpipe draws.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "support/TestWorld.h"
#include "platform/GameObject.h"
#include "platform/Quality.h"
#include "platform/Render.h"

using namespace hb;

namespace {

// Hangs one mesh under parent with a local position, scale and rotation, so the numbers of a model
// are relative to its root. Scenery passes a null parent. The renderer is returned so that the
// caller can still set pattern, unlit or castShadows.
MeshRenderer& part(engine::World& world, GameObject* parent, const char* mesh, Vec3 position,
                   Vec3 scale, Color color, Vec3 euler = {0, 0, 0}) {
    GameObject& o = world.create(mesh, parent);
    o.transform.localPosition = position;
    o.transform.localScale = scale;
    o.transform.setLocalEulerAngles(euler);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material.color = color;
    return r;
}

// A coach of boxes, glass, wheels and lights, about as many pieces as the game's models.
GameObject& bus(engine::World& world) {
    // The root has no renderer of its own; moving its transform moves every piece of the coach at
    // once.
    GameObject& root = world.create("Bus");
    const Color paint{0.95f, 0.75f, 0.1f, 1}, glass{0.2f, 0.3f, 0.4f, 1}, dark{0.15f, 0.15f, 0.15f, 1};
    part(world, &root, "box", {0, 1.7f, 0}, {2.5f, 2.6f, 11}, paint);
    // The glass is 2.52 wide around a 2.5 body, so it stands out 0.01 on each side and the two
    // surfaces do not flicker against each other.
    part(world, &root, "box", {0, 2.3f, 0}, {2.52f, 0.9f, 10}, glass);
    part(world, &root, "box", {0, 2.2f, 5.46f}, {2.3f, 1.4f, 0.1f}, glass);
    part(world, &root, "box", {0, 0.6f, 5.5f}, {2.5f, 0.4f, 0.2f}, dark);
    part(world, &root, "box", {0, 0.6f, -5.5f}, {2.5f, 0.4f, 0.2f}, dark);
    // Two axles with two wheels each, four in all.
    for (float z : {-3.8f, 3.6f})
        for (float x : {-1.15f, 1.15f}) part(world, &root, "wheel", {x, 0.55f, z}, {1.1f, 1.1f, 1.1f}, Color::white());
    for (float x : {-0.9f, 0.9f}) {
        // Turned 90 degrees about x, the flat cylinder faces along the road as a round lamp. Unlit
        // keeps the lamps bright whatever the sun does.
        part(world, &root, "cylinder", {x, 0.9f, 5.52f}, {0.3f, 0.05f, 0.3f}, Color::white(), {90, 0, 0}).material.unlit = true;
        part(world, &root, "box", {x, 0.9f, -5.52f}, {0.4f, 0.2f, 0.05f}, Color::red()).material.unlit = true;
    }
    // Window pillars at z -4, -2, 0, 2 and 4, on the negative x side.
    for (int i = 0; i < 5; ++i)
        part(world, &root, "box", {-1.27f, 2.3f, -4 + 2.0f * static_cast<float>(i)}, {0.04f, 0.9f, 0.1f}, dark);
    return root;
}

void buildStop(engine::World& world) {
    part(world, nullptr, "plane", {0, 0, 0}, {600, 1, 600}, {0.42f, 0.54f, 0.34f, 1}).material.pattern = "grid";
    part(world, nullptr, "box", {0, 0.01f, 100}, {9, 0.02f, 500}, {0.29f, 0.3f, 0.32f, 1}).material.pattern = "road";
    // The side road runs under the main road near x = 0. Its centre is 0.001 higher, so the two
    // tops never share a plane there.
    part(world, nullptr, "box", {-60, 0.011f, 60}, {120, 0.02f, 9}, {0.29f, 0.3f, 0.32f, 1}).material.pattern = "road";
    // The stop: a bay marking, a shelter and passengers waiting.
    part(world, nullptr, "baymarking", {6.5f, 0.02f, 60}, {3.5f, 1, 13}, Color::white()).material.tintColor = Color::red();
    part(world, nullptr, "box", {10, 1.3f, 60}, {1.5f, 2.6f, 6}, {0.6f, 0.65f, 0.7f, 0.6f});
    for (int i = 0; i < 8; ++i) {
        // Passengers stand 1 apart from z 56 to 63, each a capsule body with a sphere head.
        float z = 56 + static_cast<float>(i);
        part(world, nullptr, "capsule", {9, 0.9f, z}, {0.5f, 0.45f, 0.5f}, {0.2f + 0.1f * static_cast<float>(i % 4), 0.3f, 0.7f, 1});
        part(world, nullptr, "sphere", {9, 1.6f, z}, {0.35f, 0.35f, 0.35f}, {0.9f, 0.75f, 0.6f, 1});
    }
    // Checkpoint arrows and chevrons along the road.
    for (int i = 0; i < 12; ++i)
        part(world, nullptr, "arrow", {0, 0.05f, 20.0f * static_cast<float>(i)}, {2, 1, 3}, {1, 0.8f, 0, 1}).castShadows = false;
    // Houses and trees on both sides.
    for (int i = 0; i < 54; ++i) {
        // Rows 12 apart from z -60 to 576, well past the 200 where the drive starts over. Each row
        // adds 8 renderers, 432 in all.
        float z = -60 + 12.0f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            // The sine shifts the houses between 12 and 20 from the road without random numbers,
            // so each run draws the same scene.
            float x = side * (16 + 4 * std::sin(static_cast<float>(i) * 1.7f));
            part(world, nullptr, "box", {x, 3, z}, {7, 6, 8}, {0.8f, 0.7f - 0.05f * static_cast<float>(i % 5), 0.6f, 1});
            part(world, nullptr, "box", {x, 6.5f, z}, {7.4f, 1, 8.4f}, {0.55f, 0.25f, 0.2f, 1});
            part(world, nullptr, "cylinder", {x + side * 6, 1.5f, z + 5}, {0.4f, 3, 0.4f}, {0.4f, 0.3f, 0.2f, 1});
            part(world, nullptr, "sphere", {x + side * 6, 3.8f, z + 5}, {3, 3, 3}, {0.25f, 0.5f, 0.2f, 1});
        }
    }
}

void busStopFrames(benchmark::State& state) {
    // The benchmark argument is the quality level, 0 to 3 from DenseRange below.
    const int level = static_cast<int>(state.range(0));
    test::TestWorld t;
    engine::World& world = t.world;
    Quality::setLevel(level);
    buildStop(world);
    GameObject& coach = bus(world);
    GameObject& cameraObject = world.create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.addComponent<Camera>().fieldOfView = 60;
    GameObject& sun = world.create("Sun");
    sun.addComponent<Light>();
    sun.transform.setEulerAngles({50, 30, 0});

    auto& renderer = world.system<engine::Renderer>();
    if (!renderer.startOffscreen(1280, 720)) {
        state.SkipWithError("no off-screen drawing");
        return;
    }
    // Called once the whole scene stands and the off-screen target exists, before the first timed
    // frame.
    renderer.afterSceneLoaded();
    float z = -40;
    for (auto _ : state) {
        // One pass from -40 to 200 takes about 1600 frames, then the coach jumps back to the
        // start.
        z = z > 200 ? -40 : z + 0.15f;  // about 9 m/s at 60 frames a second
        coach.transform.setPosition({0, 0, z});
        // The camera keeps 14 behind the coach and 5.5 up, aimed at a point 4 ahead of its centre.
        cameraObject.transform.setPosition({0, 5.5f, z - 14});
        cameraObject.transform.lookAt(Vec3(0, 1.5f, z + 4));
        // The step is fixed, so the view moves equally far per frame however slowly the frames are
        // drawn.
        world.frame(1.0f / 60.0f);
        renderer.finish();
    }
    // kIsRate divides the frame count by the elapsed time, which UseRealTime makes wall clock
    // time.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = renderer.stats().drawn;
    // Counts what exists, drawn or culled: buildStop makes 465 and the coach 18, so 483 from this
    // file.
    int renderers = 0;
    for (Component* c : world.components()) renderers += dynamic_cast<MeshRenderer*>(c) ? 1 : 0;
    state.counters["renderers"] = renderers;
    state.SetLabel(Quality::names()[static_cast<std::size_t>(level)]);
}

}  // namespace

BENCHMARK(busStopFrames)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK_MAIN();
