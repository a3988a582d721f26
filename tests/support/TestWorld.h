#pragma once
// A world as the tests and the benchmarks run it: frames at a fixed step (60 a second unless
// asked otherwise), a save kept in memory, the captured log emptied, the game's own assets or a
// folder of the caller's, one scene of the build list opened if asked, and nothing drawn unless
// asked. What lives beside a world (input, pointers, asset caches, links between subsystems,
// class-wide values) starts from launch state because every new world puts it back there: no
// fixture resets any of it by hand.
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/Log.h"

namespace hb::test {

class TestWorld {
public:
    struct Options {
        // The asset folder; empty for the game's own.
        std::string assetRoot;
        // A scene of the build list to open, with its first frame run, once the world is made.
        std::string scene;
        // Seconds of unscaled time each frame covers.
        float frameSeconds = 1.0f / 60.0f;
        // Off-screen drawing at this many pixels; 0 draws nothing.
        int drawWidth = 0;
        int drawHeight = 0;
    };

    TestWorld() : TestWorld(Options{}) {}
    // Throws when the scene asked for cannot be opened (the log says why).
    explicit TestWorld(Options options) : options_(std::move(options)), world(slot_.emplace()) { prepare(); }
    virtual ~TestWorld() = default;
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    const Options& options() const { return options_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(options_.frameSeconds);
    }
    // Runs the frames that cover `s` seconds of unscaled time.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / options_.frameSeconds))); }

    // Opens a scene of the build list and runs its first frame; false (with a log line) when
    // it cannot be opened.
    bool loadScene(const std::string& name) {
        const int index = world.sceneIndexOf(name);
        if (index < 0 || !world.loadSceneNow(index)) return false;
        frames(1);
        return true;
    }

    // Draws off-screen at `width` x `height` from now on.
    engine::Renderer& drawing(int width, int height) {
        auto& renderer = world.system<engine::Renderer>();
        renderer.resize(width, height);
        return renderer;
    }

    // Starts over from launch state: a new world in the same place, with an empty save.
    void relaunch() {
        slot_.reset();
        slot_.emplace();
        prepare();
    }

private:
    void prepare() {
        Log::clearCaptured();
        world.setPrefs(std::make_shared<engine::PrefStore>(":memory:"));
        if (!options_.assetRoot.empty()) world.setAssetRoot(options_.assetRoot);
        if (options_.drawWidth > 0 && options_.drawHeight > 0) drawing(options_.drawWidth, options_.drawHeight);
        if (!options_.scene.empty() && !loadScene(options_.scene))
            throw std::runtime_error("the scene \"" + options_.scene + "\" cannot be opened (see the log)");
    }

    Options options_;
    std::optional<engine::World> slot_;

public:
    // The world itself; after relaunch() it is the new one, in the same place.
    engine::World& world;
};

}  // namespace hb::test
