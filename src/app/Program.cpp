#include "app/Program.h"

#include <cstdio>
#include <iostream>

#include <fmt/format.h>

#include "app/AssetLocation.h"
#include "app/FrameClock.h"
#include "app/ScriptRunner.h"
#include "engine/Desktop.h"
#include "engine/LogSinks.h"
#include "engine/PrefStore.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hb::app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

bool setClassWide(const std::string& type, const std::string& name, int value) {
    const TypeInfo* info = Registry::find(type);
    const StaticInfo* s = info ? info->findStatic(name) : nullptr;
    if (!s || s->type->kind != FieldKind::Int) return false;
    *static_cast<int*>(s->address) = value;
    return true;
}

// Opens the gameplay scene at the chosen level and vehicle, or a scene of the build list by
// name, instead of the first scene.
bool chooseStart(engine::World& world, const Options& o, int& firstScene) {
    if (!o.scene.empty()) {
        if (o.level != 0 || o.vehicle != 0) {
            std::cerr << "--scene cannot be combined with --level or --vehicle\n";
            return false;
        }
        firstScene = world.sceneIndexOf(o.scene);
        if (firstScene < 0) {
            std::cerr << fmt::format("--scene: the build list has no scene \"{}\"\n", o.scene);
            return false;
        }
        return true;
    }
    if (o.level == 0 && o.vehicle == 0) return true;
    if (o.level < 1 || o.level > 10) {
        std::cerr << fmt::format("--level must be 1 to 10 (got {})\n", o.level);
        return false;
    }
    const int vehicle = o.vehicle == 0 ? 1 : o.vehicle;
    if (vehicle < 1 || vehicle > 5) {
        std::cerr << fmt::format("--vehicle must be 1 to 5 (got {})\n", o.vehicle);
        return false;
    }
    if (!setClassWide("PlayerPositionManager", "currentLevel", o.level - 1) ||
        !setClassWide("TruckSwitchManager", "SELECTED_TRUCK", vehicle - 1)) {
        std::cerr << "This build has no vehicle levels to open\n";
        return false;
    }
    firstScene = world.sceneIndexOf("gameplay");
    if (firstScene < 0) {
        std::cerr << "The build list has no \"gameplay\" scene\n";
        return false;
    }
    return true;
}

bool parseWindow(const std::string& text, engine::DesktopOptions& d) {
    int w = 0, h = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w < 320 || h < 240) return false;
    d.width = w;
    d.height = h;
    return true;
}

}  // namespace

int run(const Options& o) {
    const bool quiet = std::getenv("HAULBAY_QUIET") != nullptr;
    engine::configureLog(!quiet, o.prefs == ":memory:" ? "" : engine::defaultLogPath());
    Random::seed(o.seed);

    const AssetLocation assets = locateAssets(o.assets);
    if (assets.root.empty()) {
        std::cerr << assets.error << "\n";
        return 2;
    }
    engine::World world;
    world.setAssetRoot(assets.root);

    if (o.checkScenes) {
        auto faults = engine::SceneLoader::checkAll(world.assetRoot());
        for (auto& f : faults) std::cerr << f << "\n";
        std::cout << (faults.empty() ? "All scenes are sound\n" : fmt::format("{} faults\n", faults.size()));
        return faults.empty() ? 0 : 1;
    }

    engine::PrefStore::setReporter([](const std::string& line) { Log::warning(line); });
    auto prefs = std::make_shared<engine::PrefStore>(o.prefs.empty() ? engine::PrefStore::defaultPath() : o.prefs);
    if (prefs->inUse()) {
        // Playing on would race the other copy's saves or drop this one's; say so and stop.
        const std::string why =
            fmt::format("The save {} is in use by another copy of Haulbay; close that one first", prefs->path());
        std::cerr << why << "\n";
        if (!o.headless)
            if (auto desktop = engine::makeDesktop()) desktop->tellBeforeStart("Haulbay is already running", why);
        return 2;
    }
    world.setPrefs(std::move(prefs));
    world.setOnline(o.online == "on");

    int firstScene = 0;
    if (!chooseStart(world, o, firstScene)) return 2;
    world.requestScene(firstScene);

    std::unique_ptr<engine::Desktop> desktop;
    if (!o.headless) {
        engine::DesktopOptions d;
        if (!parseWindow(o.window, d)) {
            std::cerr << "--window must look like 1280x720\n";
            return 2;
        }
        d.fullscreen = o.fullscreen;
        d.vsync = o.vsync == "on";
        desktop = engine::makeDesktop();
        std::string why = desktop ? "" : "this build has no window";
        if (desktop && !desktop->open(d, why)) desktop.reset();
        if (!desktop) std::cerr << "No window (" << why << "): running headless instead\n";
    }

    if (!o.script.empty()) {
        ScriptRunner runner(world, std::cout);
        FrameClock clock;
        if (desktop) {
            runner.stepFrame = [&](float dt) {
                if (!desktop->pumpEvents()) std::exit(0);
                world.frame(dt);
                desktop->present();
                clock.holdTo(dt);
            };
        }
        return runner.runFile(o.script);
    }
    if (desktop) {
        FrameClock clock;
        while (desktop->pumpEvents() && !world.quitRequested()) {
            world.frame(clock.realDelta());
            desktop->present();
        }
        return 0;
    }
    const int frames = static_cast<int>(o.seconds / kHeadlessFrame);
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.frame(kHeadlessFrame);
    return 0;
}

}  // namespace hb::app
