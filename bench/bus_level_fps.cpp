// Frames per second of a real bus level drawn off-screen, for each quality level: bus level 6
// with coach p1 is played by the automation script bench/bus_level_fps.hbs (objective, drive to
// the checkpoint, to the stop, door open, passengers boarding) and the first 20 s after the
// objective panel closes are timed frame by frame. A frame is everything the game does in it:
// the hooks, the physics and the drawing, finished on the GPU (glFinish), so the figure is what
// a player would see with vsync off.
//
//   bus_level_fps [--seconds 20] [--window 1280x720] [--quality N] [--in-window] [--script FILE]
//                 [--breakdown] [--no-merge] [--screenshots DIR]
//
// --screenshots DIR saves the last timed frame of each quality level as DIR/<level>.png, the
// same moment of the same drive at every level, to compare how the levels look.
//
// --breakdown also prints, per quality level, the mean milliseconds a frame spends in each part:
// the game's hooks, the physics, culling and gathering the scene, the shadow pass, the main
// pass, the widgets, and the post pass (edge smoothing, the copy to the window). To charge each
// drawing part with its own cost the renderer then waits for the GPU after every part, so the
// fps of such a run is a little lower than without it. With it come the widget pass's draw
// calls, picture binds, clip rectangle changes and buffer uploads, mean a frame. The parts' line
// ends with the main pass's draw calls a frame ("main draws N", each a fixed cost on the
// software renderer) and how many items the merged still scenery drew.
//
// --no-merge draws the still scenery item by item, as the game did before it merged it, to
// compare the two in one build.
//
// --script times another level: any automation script with a "# -- timing starts --" line.
// --in-window draws into the game's own window (vsync off) and shows every frame, as a player's
// game does; it needs a display, e.g. `xvfb-run -s "-screen 0 1280x720x24" bus_level_fps
// --in-window`. Run it with LIBGL_ALWAYS_SOFTWARE=1 to be sure Mesa's software renderer draws;
// llvmpipe uses one thread per core unless LP_NUM_THREADS says otherwise.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/Desktop.h"
#include "engine/FrameBreakdown.h"
#include "engine/LogSinks.h"
#include "engine/World.h"
#include "engine/render/QualityProfile.h"
#include "engine/render/Renderer.h"
#include "platform/Prefs.h"
#include "platform/Quality.h"
#include "support/TestWorld.h"

using namespace hb;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings {
    float seconds = 20;
    int width = 1280, height = 720;
    int quality = -1;  // every level
    bool inWindow = false;
    bool breakdown = false;
    bool merge = true;  // still scenery drawn as merged meshes
    std::string screenshots;
    std::string script = std::string(HAULBAY_SOURCE_DIR) + "/bench/bus_level_fps.hbs";
};

struct Figures {
    int frames = 0;
    double seconds = 0;
    double medianMs = 0, worstPercentMs = 0;
    int drawn = 0;
    double partMs[engine::FrameBreakdown::PartCount] = {};  // mean a frame
    double widgetLists = 0, widgetCommands = 0, widgetDrawCalls = 0, widgetPictureBinds = 0, widgetClipChanges = 0, widgetUploads = 0;  // mean a frame
    double mainDraws = 0;  // draw calls of the main pass, mean a frame
    int merged = 0;        // items drawn through the merged still scenery, last frame
    int mergedMeshes = 0;  // merged meshes in view, last frame
    double mergedKiB = 0;  // the merged meshes' vertices and indices
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script in two halves: up to the objective panel's OK, and the drive that is timed.
bool splitScript(const std::string& text, std::string& opening, std::string& timed) {
    const std::string mark = "# -- timing starts --";
    const auto at = text.find(mark);
    if (at == std::string::npos) return false;
    opening = text.substr(0, at);
    timed = text.substr(at);
    return true;
}

bool measure(int level, const Settings& settings, const std::string& opening, const std::string& timed,
             Figures& out) {
    test::TestWorld t({.assetRoot = std::string(HAULBAY_SOURCE_DIR) + "/assets"});
    engine::World& world = t.world;
    Prefs::setInt("Quality", level);
    Quality::setLevel(level);
    auto& renderer = world.system<engine::Renderer>();
    renderer.setMergeStill(settings.merge);
    std::unique_ptr<engine::Desktop> desktop;
    if (settings.inWindow) {
        engine::DesktopOptions options;
        options.width = settings.width;
        options.height = settings.height;
        options.vsync = false;
        std::string why = "this build has no window";
        desktop = engine::makeDesktop();
        if (!desktop || !desktop->open(options, why)) {
            std::cerr << "no window: " << why << "\n";
            return false;
        }
    } else if (!renderer.startOffscreen(settings.width, settings.height)) {
        std::cerr << "no off-screen drawing on this machine\n";
        return false;
    }

    const int wanted = static_cast<int>(settings.seconds * 60.0f + 0.5f);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(wanted));
    bool timing = false;
    std::ostringstream scriptLog;
    app::ScriptRunner runner(world, scriptLog);
    auto& breakdown = engine::frameBreakdown();
    breakdown.enabled = settings.breakdown;
    double partSums[engine::FrameBreakdown::PartCount] = {};
    double drawSum = 0;
    runner.stepFrame = [&](float dt) {
        const auto start = Clock::now();
        breakdown.clear();
        if (desktop) desktop->pumpEvents();
        world.frame(dt);
        if (desktop) {
            engine::BreakdownTimer post(engine::FrameBreakdown::Post);
            desktop->present();
        }
        renderer.finish();
        if (timing && static_cast<int>(frameMs.size()) < wanted) {
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            for (int p = 0; p < engine::FrameBreakdown::PartCount; ++p) partSums[p] += breakdown.ms[p];
            out.widgetLists += breakdown.widgetLists;
            out.widgetCommands += breakdown.widgetCommands;
            out.widgetDrawCalls += breakdown.widgetDrawCalls;
            out.widgetPictureBinds += breakdown.widgetPictureBinds;
            out.widgetClipChanges += breakdown.widgetClipChanges;
            out.widgetUploads += breakdown.widgetUploads;
            drawSum += renderer.mainDraws();
            if (static_cast<int>(frameMs.size()) == wanted && !settings.screenshots.empty())
                renderer.screenshot(settings.screenshots + "/" + engine::qualityProfile(level).name + ".png");
        }
    };
    if (runner.runText(opening) != 0) {
        std::cerr << "the opening of the script did not run:\n" << scriptLog.str();
        return false;
    }
    timing = true;
    const int result = runner.runText(timed);
    // A level finished early still draws its complete panel over the stop until time is up.
    while (static_cast<int>(frameMs.size()) < wanted) runner.stepFrame(1.0f / 60.0f);
    if (result != 0) std::cerr << "note: the timed drive did not go as scripted:\n" << scriptLog.str();

    out.frames = static_cast<int>(frameMs.size());
    for (double ms : frameMs) out.seconds += ms / 1000.0;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    out.medianMs = sorted[sorted.size() / 2];
    out.worstPercentMs = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    out.drawn = renderer.stats().drawn;
    for (int p = 0; p < engine::FrameBreakdown::PartCount; ++p) out.partMs[p] = partSums[p] / out.frames;
    for (double* count : {&out.widgetLists, &out.widgetCommands, &out.widgetDrawCalls, &out.widgetPictureBinds, &out.widgetClipChanges, &out.widgetUploads})
        *count /= out.frames;
    out.mainDraws = drawSum / out.frames;
    out.merged = renderer.stats().merged;
    out.mergedMeshes = renderer.stats().mergedMeshes;
    if (const auto* still = renderer.mergedScenery()) out.mergedKiB = static_cast<double>(still->bytes()) / 1024.0;
    breakdown.enabled = false;
    return true;
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--in-window") s.inWindow = true;
        else if (arg == "--breakdown") s.breakdown = true;
        else if (arg == "--no-merge") s.merge = false;
        else if (arg == "--screenshots" && value) s.screenshots = argv[++i];
        else if (arg == "--script" && value) s.script = argv[++i];
        else if (arg == "--seconds" && value) s.seconds = std::strtof(argv[++i], nullptr);
        else if (arg == "--quality" && value) s.quality = std::atoi(argv[++i]);
        else if (arg == "--window" && value) {
            if (std::sscanf(argv[++i], "%dx%d", &s.width, &s.height) != 2) return false;
        } else return false;
    }
    return s.seconds > 0 && s.width > 0 && s.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::cerr << "usage: bus_level_fps [--seconds 20] [--window 1280x720] [--quality N] [--in-window] [--script FILE] [--breakdown] [--no-merge] [--screenshots DIR]\n";
        return 2;
    }
    if (!settings.screenshots.empty()) {
        std::error_code made;
        std::filesystem::create_directories(settings.screenshots, made);
        if (made) {
            std::cerr << "--screenshots " << settings.screenshots << ": cannot make the folder: " << made.message() << "\n";
            return 2;
        }
    }
    engine::configureLog(false, "");  // passengers log every step
    std::string opening, timed;
    const std::string& scriptPath = settings.script;
    if (!splitScript(readFile(scriptPath), opening, timed)) {
        std::cerr << scriptPath << ": no \"# -- timing starts --\" line\n";
        return 2;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%s, %dx%d %s, %.0f s timed, llvmpipe threads: %s\n", scriptPath.c_str(), settings.width, settings.height,
                settings.inWindow ? "in a window" : "off-screen", settings.seconds, threads ? threads : "one per core");
    std::printf("%-8s %7s %8s %11s %12s %6s\n", "quality", "frames", "fps", "median ms", "worst 1% ms", "drawn");
    int first = 0, last = engine::qualityLevelCount() - 1;
    if (settings.quality >= 0) first = last = std::min(settings.quality, last);
    for (int level = first; level <= last; ++level) {
        Figures f;
        if (!measure(level, settings, opening, timed, f)) return 1;
        std::printf("%-8s %7d %8.1f %11.2f %12.2f %6d\n", engine::qualityProfile(level).name, f.frames,
                    f.frames / f.seconds, f.medianMs, f.worstPercentMs, f.drawn);
        if (settings.breakdown) {
            using engine::FrameBreakdown;
            double parts = 0;
            std::printf("         mean ms a frame:");
            for (int p = 0; p < FrameBreakdown::PartCount; ++p) {
                std::printf(" %s %.2f,", FrameBreakdown::kNames[p], f.partMs[p]);
                parts += f.partMs[p];
            }
            std::printf(" rest %.2f, main draws %.0f (%d merged meshes in view, %d items merged, %.0f KiB)\n",
                        f.seconds * 1000.0 / f.frames - parts, f.mainDraws, f.mergedMeshes, f.merged, f.mergedKiB);
            std::printf("         widgets a frame: %.1f lists, %.1f commands; %.1f draw calls, %.1f picture binds, "
                        "%.1f clip changes, %.1f uploads\n",
                        f.widgetLists, f.widgetCommands, f.widgetDrawCalls, f.widgetPictureBinds, f.widgetClipChanges, f.widgetUploads);
        }
        std::fflush(stdout);
    }
    return 0;
}
