// The quality levels and the level chosen for the next scene.
#include <algorithm>
#include <thread>

#include "engine/render/QualityProfile.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "platform/WorldResets.h"

namespace hb::engine {

namespace {
const QualityProfile kProfiles[] = {
    // Anti-aliasing by edge smoothing rather than multisampling: on Mesa's software renderer
    // four samples a pixel cost more than the rest of the frame together.
    // The higher levels draw the world with more of the window's pixels.
    // Low and Medium light per vertex and leave the lamps' light out: their pixels cost half.
    {"Low", 0, 40, 180, 0, false, 1.0f, 1, false, false, true},
    {"Medium", 1024, 40, 300, 0, false, 1.0f, 1, false, false, true},
    {"High", 2048, 60, 450, 0, true, 0.8f, 1, false, true, false},
    {"Ultra", 2048, 80, 600, 0, true, 1.0f, 4, true, true, false},
};
constexpr int kCount = static_cast<int>(std::size(kProfiles));
int gLevel = kCount - 1;
// A new world draws at the launch level until its settings choose one.
HB_WORLD_RESET("graphics quality", [] { gLevel = kCount - 1; });
}  // namespace

const QualityProfile& qualityProfile(int level) { return kProfiles[std::clamp(level, 0, kCount - 1)]; }
int qualityLevelCount() { return kCount; }

}  // namespace hb::engine

namespace hb::Quality {

const std::vector<std::string>& names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (int i = 0; i < engine::qualityLevelCount(); ++i)
            out.emplace_back(engine::qualityProfile(i).name);
        return out;
    }();
    return list;
}

int level() { return engine::gLevel; }

int suggestedLevel() {
    constexpr int kMedium = 1, kHigh = 2;
    return std::thread::hardware_concurrency() >= 4 ? kHigh : kMedium;
}

int levelForFrameTimes(const std::vector<float>& msPerFrame) {
    if (msPerFrame.empty()) return kUnmeasuredLevel;
    const float budget = 1000.0f / 60.0f * kFrameBudgetShare;
    int chosen = 0;
    const int count = std::min(static_cast<int>(msPerFrame.size()), engine::qualityLevelCount());
    for (int level = 0; level < count; ++level) {
        const float ms = msPerFrame[static_cast<std::size_t>(level)];
        if (ms > 0 && ms <= budget) chosen = level;  // false for NaN
    }
    return chosen;
}

void setLevel(int requested) {
    int count = engine::qualityLevelCount();
    int chosen = std::clamp(requested, 0, count - 1);
    if (chosen != requested)
        Log::warning(fmt::format("quality level {} does not exist; using {} (\"{}\")", requested,
                                 chosen, names()[static_cast<std::size_t>(chosen)]));
    engine::gLevel = chosen;
}

}  // namespace hb::Quality
