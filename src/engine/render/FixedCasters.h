#pragma once
// The shadow casters that stand still: buildings, walls, kerbs, trees, the bay, parked trailers.
// The sun does not move, so their shadows are drawn once into a layer of the shadow map and
// reused every frame; only what moves is drawn each frame.
//
// Which renderers count as fixed: one whose object and every object above it carry neither a
// rigid body (vehicles, trailers, crates) nor an animator (passengers, soldiers, doors), that
// draws a built-in shape or a model (not a mesh the game builds and changes), and whose casters
// have looked the same for a short while. A fixed renderer that later moves, or is hidden, or
// is destroyed leaves the set at once (the layer is drawn again); one that moved, or came back
// after being hidden, is treated as moving from then on, so a gate the game swings or a marker
// it switches on and off never redraws the layer twice.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameScene.h"

namespace hb::engine {

class FixedCasters {
public:
    // Frames a renderer's casters must stay the same before it joins the set.
    static constexpr int kSettleFrames = 20;

    // Starts a frame: every renderer drawn this frame is then offered once.
    void beginFrame();
    // Offers one renderer's shadow casters (in world space). `key` tells renderers apart from
    // frame to frame; `eligible()`, asked the first time a renderer is seen, says whether it
    // may stand still at all (see above). True when its casters belong to the fixed set this
    // frame, so they need not be drawn each frame.
    template <class Eligible>
    bool offer(const void* key, Eligible&& eligible, const std::vector<DrawItem>& casters) {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            firstSeen(key, eligible(), casters);
            return false;
        }
        return seenAgain(it->second, casters);
    }
    // Ends the frame: renderers not offered leave the set.
    void endFrame();

    // Every caster of the set; replaced (never changed in place) when the set changes.
    std::shared_ptr<const std::vector<DrawItem>> casters() const { return all_; }
    // Changes whenever the set does.
    std::uint64_t version() const { return version_; }
    int members() const { return members_; }

private:
    struct Entry;
    void firstSeen(const void* key, bool eligible, const std::vector<DrawItem>& casters);
    bool seenAgain(Entry& e, const std::vector<DrawItem>& casters);

    struct Entry {
        std::uint64_t signature = 0;
        std::int64_t since = 0;     // the frame its casters last changed
        std::int64_t lastSeen = 0;
        bool member = false;
        bool moving = false;  // seen to move or to vanish and return: never fixed again
        std::vector<DrawItem> casters;
    };
    std::unordered_map<const void*, Entry> entries_;
    std::int64_t frame_ = 0;
    std::uint64_t version_ = 0;
    int members_ = 0;
    bool changed_ = false;
    std::shared_ptr<const std::vector<DrawItem>> all_ = std::make_shared<std::vector<DrawItem>>();
};

}  // namespace hb::engine
