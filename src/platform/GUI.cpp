#include "platform/GUI.h"

#include <cstdint>

#include "engine/World.h"
#include "platform/WorldResets.h"

namespace hb::GUI {

namespace {

struct FrameBoxes {
    const void* world = nullptr;
    std::uint64_t frame = 0;
    std::vector<Box> boxes;
};

FrameBoxes& recorded() {
    static FrameBoxes r;
    return r;
}
// A new world may stand where the last one stood, at the same frame count: its boxes start empty.
HB_WORLD_RESET("immediate-mode boxes", [] { recorded() = FrameBoxes{}; });

// Boxes belong to the frame that asked for them: a hook that stops calling box() (a help
// text hidden with a key) takes its box off the screen in the next frame.
bool current(const FrameBoxes& r, const engine::World* w) {
    return w && r.world == w && r.frame == w->clock().frameCount;
}

}  // namespace

void box(const Rect& r, const std::string& text) {
    engine::World* w = engine::World::currentOrNull();
    FrameBoxes& rec = recorded();
    if (!current(rec, w)) {
        rec.boxes.clear();
        rec.world = w;
        rec.frame = w ? w->clock().frameCount : 0;
    }
    rec.boxes.push_back({r, text});
}

const std::vector<Box>& boxes() {
    static const std::vector<Box> none;
    const FrameBoxes& rec = recorded();
    return current(rec, engine::World::currentOrNull()) ? rec.boxes : none;
}

}  // namespace hb::GUI
