/*
 * Checks the command-line options and carries out one run of the game. Setup goes through log,
 * random seed, assets, save store and world to the choice of first scene; then frames are driven
 * by a script, by the window in real time, or by a fixed count without a window. A refused start
 * returns 2 and a scene check that finds faults returns 1. Messages about a refused start go to
 * the error stream.
 */
#include "app/Program.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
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
#include "engine/render/Renderer.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hb::app {

namespace {

// Headless frames advance the game by this fixed step however long they really take, so the result
// does not depend on the machine's speed.
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Writes a registered class-wide int found by type and field name, so this code needs no header of
// the class. It answers false when the type is not registered, the field is unknown or the field
// is not an int.
bool setClassWide(const std::string& type, const std::string& name, int value) {
    const TypeInfo* info = Registry::find(type);
    const StaticInfo* s = info ? info->findStatic(name) : nullptr;
    // The kind test has to come before the write below, which casts the bare address to int*.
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
    // Zero means not chosen. With neither chosen, firstScene keeps the caller's value, the first
    // scene of the build list.
    if (o.level == 0 && o.vehicle == 0) return true;
    // checkOptions looks only at options named in `given`, so a level or vehicle set directly in
    // Options is checked only here. A vehicle without a level also ends here, as level 0.
    if (o.level < 1 || o.level > 10) {
        std::cerr << fmt::format("--level must be 1 to 10 (got {})\n", o.level);
        return false;
    }
    const int vehicle = o.vehicle == 0 ? 1 : o.vehicle;
    if (vehicle < 1 || vehicle > 5) {
        std::cerr << fmt::format("--vehicle must be 1 to 5 (got {})\n", o.vehicle);
        return false;
    }
    // The player counts from 1 and the fields from 0: level 3 without a vehicle stores 2 and 0.
    // Both are written before the scene is requested, so they are in place when it opens.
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

// The limit also keeps the frame count within an int: a million seconds is about 60 million
// frames.
constexpr float kMostSeconds = 1e6f;  // headless runs without a script: some eleven days
constexpr int kSmallestWidth = 320, kSmallestHeight = 240, kLargestSide = 16384;

// The whole text as a number of the type, in decimal, or nothing: "3x", "0x10", " 3" and
// numbers past the type are no numbers here.
template <class T>
bool readNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no plus sign and ignores the locale. It stops quietly at
    // the first character that does not fit, so comparing `at` with `end` is what refuses "3x". A
    // minus sign is refused for unsigned types.
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && at == end;
}

// "1280x720", each side from the smallest a window can show to what any screen has.
bool readWindowSize(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" for the height, which readNumber
    // refuses. On failure w and h may already have been changed.
    const auto x = text.find('x');
    if (x == std::string::npos || !readNumber(text.substr(0, x), w) || !readNumber(text.substr(x + 1), h))
        return false;
    return w >= kSmallestWidth && h >= kSmallestHeight && w <= kLargestSide && h <= kLargestSide;
}

bool parseWindow(const std::string& text, engine::DesktopOptions& d) { return readWindowSize(text, d.width, d.height); }

// How a value the player typed appears in a message: empty shows as "".
std::string typed(const std::string& text) { return text.empty() ? "\"\"" : text; }

}  // namespace

// Checks the options and turns the typed text of the numeric ones into their fields. It stops at
// the first fault with a message in `error`, and fields handled before that stay changed, so `o`
// should be dropped on false.
bool checkOptions(Options& o, std::string& error) {
    namespace fs = std::filesystem;
    auto given = [&](const char* name) { return o.given.count(name) > 0; };
    // at() throws for an option that was not given, so call this only after given() has said yes.
    auto text = [&](const char* name) { return o.given.at(name); };
    // Takes file system errors, so that a path that cannot be examined fails its test instead of
    // throwing.
    std::error_code ec;
    // The order in the condition matters: readNumber fills o.level first, and the range tests then
    // read the new value.
    if (given("--level") && (!readNumber(text("--level"), o.level) || o.level < 1 || o.level > 10)) {
        error = fmt::format("--level must be 1 to 10 (got {})", typed(text("--level")));
        return false;
    }
    if (given("--vehicle") && (!readNumber(text("--vehicle"), o.vehicle) || o.vehicle < 1 || o.vehicle > 5)) {
        error = fmt::format("--vehicle must be 1 to 5 (got {})", typed(text("--vehicle")));
        return false;
    }
    if (given("--scene") && o.scene.empty()) {
        error = "--scene needs the name of a scene of the build list (carKit, templateLevel, ...)";
        return false;
    }
    if (given("--scene") && (given("--level") || given("--vehicle"))) {
        error = "--scene cannot be combined with --level or --vehicle";
        return false;
    }
    if (given("--vehicle") && !given("--level")) {
        error = "--vehicle needs --level: the level to open with that coach";
        return false;
    }
    if (given("--seconds")) {
        float seconds = 0;
        // from_chars accepts "inf" and "nan" for a float. The finite test is needed for nan, which
        // would pass both range tests because every comparison with it is false.
        if (!readNumber(text("--seconds"), seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > kMostSeconds) {
            error = fmt::format("--seconds must be a number of seconds from 0 to 1000000 (got {})", typed(text("--seconds")));
            return false;
        }
        o.seconds = seconds;
    }
    if (given("--seed")) {
        std::uint64_t seed = 0;
        if (!readNumber(text("--seed"), seed)) {
            error = fmt::format("--seed must be a whole number from 0 to 18446744073709551615 (got {})",
                                typed(text("--seed")));
            return false;
        }
        o.seed = seed;
    }
    if (given("--script")) {
        if (o.script.empty()) {
            error = "--script needs the file of a script";
            return false;
        }
        if (fs::is_directory(o.script, ec)) {
            error = fmt::format("--script: \"{}\" is a folder, not a script file", o.script);
            return false;
        }
    }
    if (given("--assets")) {
        if (o.assets.empty()) {
            error = "--assets needs the asset folder";
            return false;
        }
        if (!fs::is_directory(o.assets, ec)) {
            error = fmt::format("--assets: there is no folder \"{}\"", o.assets);
            return false;
        }
        // The same file marks an asset folder in the later search; testing it here gives a message
        // that names the option before the log or the world is set up.
        if (!fs::is_regular_file(fs::path(o.assets) / "scenes" / "build.json", ec)) {
            error = fmt::format("--assets: the folder \"{}\" has no scenes/build.json", o.assets);
            return false;
        }
    }
    // Checked even when --window was not given, so a default size has to pass too. The numbers are
    // thrown away here, and parseWindow reads them again when the window is opened.
    if (int w = 0, h = 0; !readWindowSize(o.window, w, h)) {
        error = fmt::format("--window must look like 1280x720, from {}x{} to {}x{} (got {})", kSmallestWidth,
                            kSmallestHeight, kLargestSide, kLargestSide, typed(o.window));
        return false;
    }
    return true;
}

namespace {
// When the program started (near enough: before main), for the first frame's log line.
const auto gStarted = std::chrono::steady_clock::now();

// Says once how long the window waited for its first picture, the start-up a player sees.
void noteFirstFrame() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - gStarted).count();
    Log::info(fmt::format("first frame shown {:.3f} s after start", seconds));
}
}  // namespace

int run(const Options& options) {
    // A copy, because checkOptions writes the parsed numbers into it.
    Options o = options;
    if (std::string error; !checkOptions(o, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    // Being set is enough: an empty value silences the log too.
    const bool quiet = std::getenv("HAULBAY_QUIET") != nullptr;
    // A run that keeps its saves in memory passes an empty log path instead of the default one.
    engine::configureLog(!quiet, o.prefs == ":memory:" ? "" : engine::defaultLogPath());
    // Seeded before the world exists, so that random draws during setup also follow the seed.
    Random::seed(o.seed);

    const AssetLocation assets = locateAssets(o.assets);
    if (assets.root.empty()) {
        std::cerr << assets.error << "\n";
        return 2;
    }
    engine::World world;
    world.setAssetRoot(assets.root);

    // Done before the save store is opened and without a window, so scenes can be checked while
    // another copy is playing.
    if (o.checkScenes) {
        auto faults = engine::SceneLoader::checkAll(world.assetRoot());
        for (auto& f : faults) std::cerr << f << "\n";
        std::cout << (faults.empty() ? "All scenes are sound\n" : fmt::format("{} faults\n", faults.size()));
        return faults.empty() ? 0 : 1;
    }

    // Set before the store is made, so that anything it reports while opening reaches the log.
    engine::PrefStore::setReporter([](const std::string& line) { Log::warning(line); });
    auto prefs = std::make_shared<engine::PrefStore>(o.prefs.empty() ? engine::PrefStore::defaultPath() : o.prefs);
    if (prefs->inUse()) {
        // Playing on would race the other copy's saves or drop this one's; say so and stop.
        const std::string why =
            fmt::format("The save {} is in use by another copy of Haulbay; close that one first", prefs->path());
        std::cerr << why << "\n";
        // This desktop only shows the message; the game window is never opened on this path.
        if (!o.headless)
            if (auto desktop = engine::makeDesktop()) desktop->tellBeforeStart("Haulbay is already running", why);
        return 2;
    }
    // The store is handed over here, so `prefs` must not be used after this line.
    world.setPrefs(std::move(prefs));
    // Only the exact text "on" counts as online.
    world.setOnline(o.online == "on");

    int firstScene = 0;
    if (!chooseStart(world, o, firstScene)) return 2;
    world.requestScene(firstScene);

    std::unique_ptr<engine::Desktop> desktop;
    if (!o.headless) {
        engine::DesktopOptions d;
        parseWindow(o.window, d);  // checked above
        d.fullscreen = o.fullscreen;
        d.vsync = o.vsync == "on";
        // The widgets' fonts are drawn while the window and its GL context open.
        world.system<engine::Renderer>().prepareOverlays();
        desktop = engine::makeDesktop();
        std::string why = desktop ? "" : "this build has no window";
        // A window that cannot open does not end the run: dropping the desktop sends the code
        // below down the headless paths, and `why` carries the reason into the message.
        if (desktop && !desktop->open(d, why)) desktop.reset();
        if (!desktop) std::cerr << "No window (" << why << "): running headless instead\n";
    }

    if (!o.script.empty()) {
        ScriptRunner runner(world, std::cout);
        FrameClock clock;
        // The runner's frame step is replaced only when there is a window. The lambda refers to
        // the clock and the desktop, which therefore have to live until runFile returns.
        if (desktop) {
            runner.stepFrame = [&](float dt) {
                // The script is still in the middle of runFile, so closing the window ends the
                // process from here. exit does not unwind the stack, so destructors of run's local
                // objects are not run.
                if (!desktop->pumpEvents()) std::exit(0);
                world.frame(dt);
                desktop->present();
                noteFirstFrame();
                // Held after presenting, so the wait covers only what drawing and game work left
                // of the step.
                clock.holdTo(dt);
            };
        }
        return runner.runFile(o.script);
    }
    if (desktop) {
        FrameClock clock;
        // Events are pumped before each frame, so a closed window ends the loop without another
        // frame.
        while (desktop->pumpEvents() && !world.quitRequested()) {
            world.frame(clock.realDelta());
            desktop->present();
            noteFirstFrame();
        }
        return 0;
    }
    // The cast drops a part frame: 0.04 s is 2.4 steps and runs 2 frames.
    const int frames = static_cast<int>(o.seconds / kHeadlessFrame);
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.frame(kHeadlessFrame);
    return 0;
}

}  // namespace hb::app
