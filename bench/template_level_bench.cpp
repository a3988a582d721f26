// How fast a template level runs headless: template level 10 with all its guards patrolling,
// spotting the soldier and fighting, played by the same script that bus_level_fps --script
// bench/template_level_fps.hbs times drawn (walk into their sight, aim at one after another,
// fire). One benchmark iteration is the 20 s of game time after the objective panel's Start, on
// a fresh world each time (opening the level is not timed), so the counter `x_real_time` is
// game seconds simulated per second of computer time on one core.
//
// HAULBAY_ASSETS=DIR runs it against another asset folder; HAULBAY_TEMPLATE_SCRIPT=FILE plays
// another script with a "# -- timing starts --" line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/LogSinks.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "support/TestWorld.h"

using namespace hb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTimedFrames = 20 * 60;  // as bus_level_fps times the drawn level

std::string scriptPath() {
    if (const char* path = std::getenv("HAULBAY_TEMPLATE_SCRIPT"); path && *path) return path;
    return std::string(HAULBAY_SOURCE_DIR) + "/bench/template_level_fps.hbs";
}

// The script in two halves: up to the objective panel's Start, and the fight that is timed.
bool splitScript(const std::string& path, std::string& opening, std::string& timed, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto at = all.find("# -- timing starts --");
    if (at == std::string::npos) {
        why = path + ": no \"# -- timing starts --\" line";
        return false;
    }
    opening = all.substr(0, at);
    timed = all.substr(at);
    return true;
}

void BM_TemplateLevelFight(benchmark::State& state) {
    engine::configureLog(false, "");
    std::string opening, timed, why;
    if (!splitScript(scriptPath(), opening, timed, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<test::TestWorld>();
        engine::World& world = t->world;
        std::ostringstream scriptLog;
        app::ScriptRunner runner(world, scriptLog);
        int stepped = 0;
        runner.stepFrame = [&](float dt) {
            world.frame(dt);
            ++stepped;
            if (stepped % 600 == 0) Log::clearCaptured();  // the capture is for tests; keep it small
        };
        if (runner.runText(opening) != 0) {
            state.SkipWithError(("the opening of the script did not run: " + scriptLog.str()).c_str());
            return;
        }
        stepped = 0;
        state.ResumeTiming();
        const int result = runner.runText(timed);
        // A fight over early (the level lost or won) still runs its panel until the time is up.
        while (stepped < kTimedFrames) runner.stepFrame(kFrame);
        state.PauseTiming();
        frames += stepped;
        if (result != 0) {
            state.SkipWithError(("the fight did not go as scripted: " + scriptLog.str()).c_str());
            return;
        }
        t.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TemplateLevelFight)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
