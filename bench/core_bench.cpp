// How much the frame loop itself costs: hook calls, waiting routines and scene loading.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "platform/GameObject.h"
#include "support/TestWorld.h"

using namespace hb;

namespace {

class Idle : public Component {
public:
    static void describe(Describer<Idle>&) {}
};
HB_COMPONENT(Idle);

class Waiter : public Component {
public:
    Routine waitForever() {
        for (;;) co_await nextFrame();
    }
    static void describe(Describer<Waiter>&) {}
};
HB_COMPONENT(Waiter);

// 1,000 objects with three components each; every hook does nothing. Reports time per hook call
// (frame, late frame, physics step: three calls a component a frame when a step is due).
void BM_FrameOfIdleComponents(benchmark::State& state) {
    test::TestWorld t({.frameSeconds = 1.0f / 50.0f});  // one physics step a frame
    for (int i = 0; i < 1000; ++i) {
        auto& o = createObject("o");
        o.addComponent<Idle>();
        o.addComponent<Idle>();
        o.addComponent<Idle>();
    }
    t.frames(1);
    for (auto _ : state) t.frames(1);
    state.counters["ns_per_hook"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 3000.0 * 3.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfIdleComponents)->Unit(benchmark::kMicrosecond);

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    test::TestWorld t;
    auto& w = createObject("w").addComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w.startRoutine("wait", w.waitForever());
    t.frames(1);
    for (auto _ : state) t.frames(1);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 10000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    std::ostringstream s;
    s << R"({"name": "big", "objects": [)";
    for (int i = 0; i < 2000; ++i) {
        if (i) s << ",";
        s << R"({"name": "o)" << i << R"(", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [{"type": "Idle"}]})";
    }
    s << "]}";
    const std::string text = s.str();
    for (auto _ : state) {
        test::TestWorld t;
        auto r = engine::SceneLoader::loadText(t.world, text, "big.json");
        benchmark::DoNotOptimize(r.roots.size());
    }
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
