// What one world leaves behind, the next never sees: every piece of state that lives beside the
// world is set in one world and read in the next. The worlds stand one after the other in the
// same storage, as a test's member world and the next test's do, so a piece that only notices a
// new world by its address is caught too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/InputFeed.h"
#include "engine/World.h"
#include "engine/model/Model.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Pointers.h"
#include "level/RunReport.h"
#include "level/gameEmpire.h"
#include "shared/AdDisplayPoints.h"
#include "shared/LevelReports.h"
#include "missions/ShoulderCamera.h"
#include "missions/SoldierMovement.h"
#include "missions/SoldierWeapons.h"
#include "platform/Asset.h"
#include "platform/AudioClip.h"
#include "platform/AudioListener.h"
#include "platform/GUI.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "platform/Render.h"
#include "platform/TouchStick.h"
#include "platform/WorldResets.h"
#include "platform/ads/GoogleAds.h"
#include "platform/ads/LocalClock.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

using namespace hb;
namespace fs = std::filesystem;

namespace {

// Builds a table of cases, each a pair of functions: one changes state kept outside the world, the
// other reads it back in the following world. The first test runs both halves of a case in turn,
// with nothing between them but the end of one world and the making of the next. A half that needs
// evidence from the other finds it in a scratch folder or in the captured log. The second test
// compares the reset names in the table with the registered ones in both directions, so neither
// list can grow or shrink alone.
constexpr float kFrame = 1.0f / 60.0f;

// A folder of this test's own under the run's temporary folder.
std::string scratch(const std::string& name) {
    // The same name gives the same folder, which is how the two halves of a case reach the same
    // file. Files from an earlier run may still be there, so a case writes what it reads before
    // loading it.
    const fs::path dir = fs::path(::testing::TempDir()) / ("world_resets_" + name);
    fs::create_directories(dir);
    return dir.string();
}

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// caller's next line loads it. Opening truncates, so a second write replaces the first; the
// folders come first because a stream does not make them.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// One piece of outside state and how to test it. Several cases may share a reset name, as the two
// for "input" do.
struct FreshCase {
    const char* reset;  // the name the piece is registered under
    const char* what;
    // Runs in the first world: leaves the piece as a level or a test would.
    std::function<void(engine::World&)> set;
    // Runs in the next world: true when the piece reads as at launch.
    std::function<bool(engine::World&)> fresh;
};

// A camera and one renderer in front of it, drawn once; the renderer is made in the first call.
void drawOneRenderer(engine::World& w, const std::function<void(MeshRenderer&)>& broken) {
    // A second call in the same world finds the camera and skips the building, so there is still
    // one lamp to warn about. In the next world the lookup finds nothing and both objects are made
    // again.
    if (!findObjectOfType<Camera>()) {
        GameObject& eye = createObject("Main Camera");
        eye.tag = "MainCamera";
        eye.addComponent<Camera>();
        eye.transform.setPosition({0, 0, -5});
        // The fault is put on the renderer before anything is drawn, so the first drawing already
        // meets it.
        broken(createObject("Lamp").addComponent<MeshRenderer>());
    }
    w.system<engine::Renderer>().resize(64, 64);
    w.system<engine::Renderer>().capture();
}

// The drawing's warnings about the lamp.
int lampWarnings() {
    // Both phrases must stand in the same line. The whole condition is added as 0 or 1.
    int n = 0;
    for (const auto& l : Log::captured())
        n += l.find("MeshRenderer on Lamp") != std::string::npos && l.find("not drawn") != std::string::npos;
    return n;
}

// A renderer the drawing cannot draw, named in the log once in the first world (however often
// it is drawn) and again in the next.
FreshCase drawingFault(const char* what, std::function<void(MeshRenderer&)> broken) {
    // The fault is captured by value because both lambdas run long after this function has
    // returned.
    return {"reported drawing faults", what,
            [broken](engine::World& w) {
                drawOneRenderer(w, broken);
                drawOneRenderer(w, broken);
                // Two drawings and one line show that the fault is remembered within a world.
                // Without this check, a renderer that warned at each drawing would pass the second
                // half as well.
                ASSERT_EQ(lampWarnings(), 1);
                // Leaves the next count to the second world: an old line plus a silent redraw
                // would also add up to 1.
                Log::clearCaptured();
            },
            [broken](engine::World& w) {
                drawOneRenderer(w, broken);
                return lampWarnings() == 1;
            }};
}

// Builds the table anew at each call and runs none of it. Fatal assertions need a function
// returning void, so they stand in the first halves; the second halves answer with their bool.
std::vector<FreshCase> freshCases() {
    return {
        {"class-wide values", "a class-wide handle, settings and on-screen buttons held",
         [](engine::World&) {
             // The truck belongs to the first world, so the class-wide handle must read empty once
             // that world is gone.
             VehicleSettings::setActivePlayerVehicle(&createObject("Truck").addComponent<VehicleController>());
             VehicleSettings::setControlMode(MobileControlMode::Tilt);
             AudioListener::volume = 0;
             SoldierWeapons::touchFire = SoldierMovement::touchRun = ShoulderCamera::touchAim = true;
             RunReport::lastHitAt = 12;
             RunReport::lastHitWasCrash = true;
         },
         [](engine::World&) {
             // Each launch value here differs from what the first half set, such as -1000 against
             // 12 for the last hit, so a leftover cannot pass as fresh.
             return !VehicleSettings::activePlayerVehicle.tryGet() &&
                    VehicleSettings::controlMode == MobileControlMode::Buttons && AudioListener::volume == 1 &&
                    !SoldierWeapons::touchFire && !SoldierMovement::touchRun && !ShoulderCamera::touchAim &&
                    RunReport::lastHitAt == -1000 && !RunReport::lastHitWasCrash;
         }},
        {"input", "a key, a button, an axis and the mouse held through a frame",
         [](engine::World& w) {
             engine::InputFeed::setKey(Key::W, true);
             engine::InputFeed::setButton("Jump", true);
             engine::InputFeed::setAxis("Horizontal", 0.5f);
             engine::InputFeed::setMouseButton(0, true);
             engine::InputFeed::setMousePosition({300, 200});
             // The frame carries the fed values over to what Input reads, so the state is dirty on
             // both sides.
             w.frame(kFrame);
         },
         [](engine::World& w) {
             // Input left in the feed would show only after a frame has taken it, so one runs
             // before the reading.
             w.frame(kFrame);
             return !Input::getKey(Key::W) && !Input::getButton("Jump") && Input::getAxis("Horizontal") == 0 &&
                    Input::getAxis("Vertical") == 0 && !Input::getMouseButton(0) &&
                    Input::mousePosition() == Vec2{0, 0};
         }},
        {"input", "a key and mouse motion fed by a script but not yet taken by a frame",
         [](engine::World&) {
             engine::InputFeed::setKey(Key::Escape, true);
             // No frame follows, so the key and the motion are still waiting in the feed when the
             // world ends.
             engine::InputFeed::addMouseMotion(40, 0, 2);
         },
         [](engine::World& w) {
             // This frame would take anything still waiting: a leftover motion of 40 would show in
             // "Mouse X" and the 2 in the scroll wheel.
             w.frame(kFrame);
             return !Input::getKeyDown(Key::Escape) && !Input::getKey(Key::Escape) &&
                    Input::getAxis("Mouse X") == 0 && Input::getAxis("Mouse ScrollWheel") == 0;
         }},
        {"touch stick", "the soldier's stick shown, pushed and dragged",
         [](engine::World&) {
             TouchStick::setShown(true);
             TouchStick::setStick({1, 0});
             TouchStick::addLook({25, 5});
         },
         [](engine::World&) {
             return !TouchStick::shown() && TouchStick::stick() == Vec2{0, 0} && TouchStick::takeLook() == Vec2{0, 0};
         }},
        {"pointers", "a finger left on the screen",
         [](engine::World&) { engine::pointers::press(3, 0.5f, 0.5f); },
         [](engine::World&) { return engine::pointers::current().empty(); }},
        {"graphics quality", "the lowest quality chosen",
         [](engine::World&) { Quality::setLevel(0); },
         [](engine::World&) { return Quality::level() == static_cast<int>(Quality::names().size()) - 1; }},
        {"camera aspect", "a tall frame drawn",
         [](engine::World&) { Camera::setAspect(0.5f); },
         [](engine::World&) { return Camera::aspect() == 1.6f; }},
        {"fixed local clock", "the ads' clock fixed in 2019",
         [](engine::World&) { LocalClock::setFixed({2019, 1, 1, 0, 0, 0}); },
         [](engine::World&) { return LocalClock::now().year != 2019; }},
        {"loaded assets", "a data asset read from another asset folder",
         [](engine::World& w) {
             // Both halves ask for the same asset name under different roots. A table kept from
             // the first world would answer 111 where the second expects 222.
             const std::string root = scratch("first_assets");
             write(fs::path(root) / "data/levels.json", R"({"levelTimes": [111]})");
             w.setAssetRoot(root);
             auto table = loadAsset<gameEmpire>("gameEmpire", "levels");
             ASSERT_TRUE(table);
             ASSERT_EQ(table->levelTimes.size(), 1u);
         },
         [](engine::World& w) {
             const std::string root = scratch("second_assets");
             write(fs::path(root) / "data/levels.json", R"({"levelTimes": [222]})");
             w.setAssetRoot(root);
             auto table = loadAsset<gameEmpire>("gameEmpire", "levels");
             // The size is tested before the element is read, so an empty table fails the case
             // instead of being indexed.
             return table && table->levelTimes.size() == 1 && table->levelTimes[0] == 222;
         }},
        {"sound assets", "a sound recipe rewritten between the worlds",
         [](engine::World& w) {
             const std::string root = scratch("sounds");
             write(fs::path(root) / "sounds/blip.json",
                   R"({"length": 0.1, "layers": [{"wave": "sine", "frequency": 440, "volume": 0.5}]})");
             w.setAssetRoot(root);
             auto clip = loadAsset<AudioClip>("AudioClip", "blip");
             ASSERT_TRUE(clip);
             // Rewritten after the load, so a clip kept in memory says 0.1 while the file says
             // 0.4.
             write(fs::path(root) / "sounds/blip.json",
                   R"({"length": 0.4, "layers": [{"wave": "sine", "frequency": 440, "volume": 0.5}]})");
         },
         [](engine::World& w) {
             // Same folder and same file as before, and nothing is written here: the new length
             // can come only from reading the file again.
             w.setAssetRoot(scratch("sounds"));
             auto clip = loadAsset<AudioClip>("AudioClip", "blip");
             return clip && std::abs(clip->length - 0.4f) < 1e-3f;
         }},
        {"models", "a model file spoilt at the same size and time stamp",
         [](engine::World&) {
             const fs::path file = fs::path(scratch("models")) / "lamp.glb";
             // Overwriting is needed because the spoilt copy of an earlier run may still lie in
             // the folder.
             fs::copy_file(fs::path(HAULBAY_SOURCE_DIR) / "assets/models/world/lamp_post.glb", file,
                           fs::copy_options::overwrite_existing);
             std::string error;
             ASSERT_TRUE(engine::cachedModel(file.string(), error)) << error;
             // Taken before the file is spoilt, since writing changes it. With path, size and time
             // all equal, a cache that compares those cannot tell the files apart; it has to be
             // emptied.
             const auto stamp = fs::last_write_time(file);
             const std::string zeros(fs::file_size(file), '\0');
             // Binary mode keeps the byte count exact, and the temporary stream is closed before
             // the size is checked and the old time put back.
             std::ofstream(file, std::ios::binary | std::ios::trunc) << zeros;
             ASSERT_EQ(fs::file_size(file), zeros.size());
             fs::last_write_time(file, stamp);
         },
         [](engine::World&) {
             std::string error;
             // Zeros are no model file, so a successful load would mean the first world's model
             // was still held. The call runs first and fills in the error that is tested after it.
             return !engine::cachedModel(scratch("models") + "/lamp.glb", error) && !error.empty();
         }},
        drawingFault("a renderer whose model file is missing",
                     [](MeshRenderer& r) { r.model = "models/none.glb"; }),
        drawingFault("a renderer naming a mesh that is not built in", [](MeshRenderer& r) { r.mesh = "noSuchMesh"; }),
        {"immediate-mode boxes", "a help box asked for in the first world's first frame",
         [](engine::World&) { GUI::box({10, 10, 100, 50}, "Help"); },
         [](engine::World&) { return GUI::boxes().empty(); }},
        {"shared rewarded video", "a handler on the shared rewarded video",
         [](engine::World&) { gads::RewardBasedVideoAd::Instance().OnAdRewarded += [](void*, const gads::Reward&) {}; },
         [](engine::World&) { return gads::RewardBasedVideoAd::Instance().OnAdRewarded.count() == 0; }},
        {"links between subsystems", "stand-ins for the ad manager and a level run reporting level 7",
         [](engine::World&) {
             AdDisplayPoints::standIns().ShowAdsForTimeCheck = [] { return true; };
             LevelReports::standIns().currentLevel = [] { return 7; };
         },
         [](engine::World&) {
             // Checked from both ends: the calls give their unattached answers, and the holders
             // themselves are empty.
             return !AdDisplayPoints::ShowAdsForTimeCheck() && LevelReports::currentLevel() == 0 &&
                    !AdDisplayPoints::standIns().ShowAdsForTimeCheck && !LevelReports::standIns().currentLevel;
         }},
    };
}

TEST(WorldResets, WhatOneWorldSetsIsFreshInTheNext) {
    for (const auto& c : freshCases()) {
        // The assertions below are the same lines for each case, so the trace is what tells which
        // one failed.
        SCOPED_TRACE(std::string(c.reset) + ": " + c.what);
        std::optional<engine::World> world;
        world.emplace();
        Log::clearCaptured();
        c.set(*world);
        // A fatal assertion inside the first half leaves only that lambda. Without this check the
        // second half would run on state that was never fully set.
        if (::testing::Test::HasFatalFailure()) return;
        // The old world is destroyed before the new one is built, and the optional then builds in
        // the same place.
        world.reset();
        world.emplace();
        EXPECT_TRUE(c.fresh(*world));
    }
}

// A piece added to the list comes with its case above.
TEST(WorldResets, EveryResetHasACase) {
    // A set, because several cases may carry one reset name.
    std::set<std::string> covered;
    for (const auto& c : freshCases()) covered.insert(c.reset);
    for (const auto& name : WorldResets::names()) EXPECT_TRUE(covered.count(name)) << name;
    for (const auto& name : covered) {
        // A local copy, so that begin and end come from the same container.
        const auto names = WorldResets::names();
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not registered";
    }
}

}  // namespace
