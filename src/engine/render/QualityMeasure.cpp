// Measures the frame time at each quality level: by drawing the current scene into the window's
// frame without showing it (the player waits for it), or on the frames the player sees after the
// first (a fresh save's start: the first picture waits for nothing).
#include <algorithm>
#include <array>
#include <chrono>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/Quality.h"

namespace hb::Quality {

std::vector<float> measureFrameTimes() {
    engine::World* world = engine::World::currentOrNull();
    if (!world) return {};
    auto& renderer = world->system<engine::Renderer>();
    if (renderer.mode() != engine::Renderer::Mode::Window) return {};
    constexpr int kTimedFrames = 5;
    const float tooSlow = 2 * 1000.0f / 60.0f * kFrameBudgetShare;
    // The scene's models and pictures go up to the graphics card on the first frames: not timed.
    for (int i = 0; i < 2; ++i) renderer.draw();
    renderer.finish();
    std::vector<float> ms;
    for (int level = 0; level < engine::qualityLevelCount(); ++level) {
        renderer.applyQuality(level);
        // One frame first: the level's shadow map and frame target are made, not timed.
        renderer.draw();
        renderer.finish();
        std::array<float, kTimedFrames> frames{};
        for (float& frame : frames) {
            const auto start = std::chrono::steady_clock::now();
            renderer.draw();
            renderer.finish();
            frame = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        // The middle frame: one frame held up by another program on the machine does not count.
        std::nth_element(frames.begin(), frames.begin() + kTimedFrames / 2, frames.end());
        ms.push_back(frames[kTimedFrames / 2]);
        if (ms.back() > tooSlow) break;
    }
    renderer.applyQuality(level());
    return ms;
}

void measureFrameTimesOnShownFrames(std::function<void(const std::vector<float>&)> done) {
    engine::World* world = engine::World::currentOrNull();
    if (!world) {
        done({});
        return;
    }
    world->system<engine::Renderer>().measureShownFrames(2 * 1000.0f / 60.0f * kFrameBudgetShare, std::move(done));
}

}  // namespace hb::Quality
