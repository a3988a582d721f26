#include "engine/render/FixedCasters.h"

#include <cstring>

#include "engine/render/DrawSignature.h"

namespace hb::engine {

namespace {

// Renderers not seen for this long are forgotten (their objects are gone).
constexpr std::int64_t kForgetFrames = 600;

// What a caster's shadow depends on: its mesh, where it stands and its pose.
std::uint64_t signatureOf(const std::vector<DrawItem>& casters) {
    std::uint64_t h = kSignatureSeed;
    for (const DrawItem& item : casters) {
        mixSignature(h, &item.mesh, sizeof item.mesh);
        mixSignature(h, &item.model, sizeof item.model);
        mixSignature(h, &item.bones, sizeof item.bones);
    }
    const std::size_t count = casters.size();
    mixSignature(h, &count, sizeof count);
    return h;
}

}  // namespace

void FixedCasters::beginFrame() { ++frame_; }

void FixedCasters::firstSeen(const void* key, bool eligible, const std::vector<DrawItem>& casters) {
    Entry& e = entries_[key];
    e.signature = signatureOf(casters);
    e.since = frame_;
    e.lastSeen = frame_;
    e.moving = !eligible;
}

bool FixedCasters::seenAgain(Entry& e, const std::vector<DrawItem>& casters) {
    const std::uint64_t signature = signatureOf(casters);
    const bool returned = e.lastSeen < frame_ - 1;
    e.lastSeen = frame_;
    if (e.signature != signature || returned) {
        // It moved, changed, or came back after being hidden: from now on it is drawn each frame.
        if (e.member) {
            e.member = false;
            e.casters.clear();
            --members_;
            changed_ = true;
        }
        e.moving = true;
        e.signature = signature;
        e.since = frame_;
        return false;
    }
    if (e.moving) return false;
    if (!e.member && frame_ - e.since >= kSettleFrames) {
        e.member = true;
        e.casters = casters;
        ++members_;
        changed_ = true;
    }
    return e.member;
}

void FixedCasters::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.lastSeen != frame_ && e.member) {
            // Hidden or destroyed: its shadow goes with it.
            e.member = false;
            e.casters.clear();
            --members_;
            changed_ = true;
        }
        it = frame_ - e.lastSeen > kForgetFrames ? entries_.erase(it) : std::next(it);
    }
    if (!changed_) return;
    changed_ = false;
    ++version_;
    auto all = std::make_shared<std::vector<DrawItem>>();
    for (const auto& [key, e] : entries_)
        if (e.member) all->insert(all->end(), e.casters.begin(), e.casters.end());
    all_ = std::move(all);
}

}  // namespace hb::engine
