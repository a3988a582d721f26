/*
 * Watches the items each renderer offers and bakes those that stay unchanged into world-space
 * meshes per ground cell. A frame runs beginFrame, the offers, then endFrame; offers only move
 * entries in or out and note the affected cells in dirty_, and endFrame rebuilds those. An item
 * that has just joined is therefore reported as merged before its mesh exists, so meshes() is to
 * be read after endFrame.
 */
#include "engine/render/MergedScenery.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawSignature.h"

namespace hb::engine {

namespace {

// Renderers not seen for this long are forgotten (their objects are gone).
constexpr std::int64_t kForgetFrames = 600;

// Everything of an item that its merged triangles depend on.
std::uint64_t signatureOf(const std::vector<DrawItem>& items) {
    // Fields are mixed one by one, so padding bytes stay out. Mesh and texture count by address. A
    // further field that mergeItems comes to use has to be added here, or a change in it would go
    // unnoticed.
    std::uint64_t h = kSignatureSeed;
    for (const DrawItem& item : items) {
        mixSignature(h, &item.mesh, sizeof item.mesh);
        mixSignature(h, &item.model, sizeof item.model);
        mixSignature(h, &item.color, sizeof item.color);
        mixSignature(h, &item.texture, sizeof item.texture);
        mixSignature(h, &item.decal, sizeof item.decal);
    }
    const std::size_t count = items.size();
    mixSignature(h, &count, sizeof count);
    return h;
}

std::pair<int, int> cellOf(const DrawItem& item) {
    // An item belongs to the cell of its origin, however far its triangles reach. Floor keeps
    // small negative positions out of cell 0: x = 100, z = -10 gives (2, -1).
    const Vec3 at{item.model[3]};
    return {static_cast<int>(std::floor(at.x / MergedScenery::kCellSize)),
            static_cast<int>(std::floor(at.z / MergedScenery::kCellSize))};
}

}  // namespace

bool mergeable(const DrawItem& item) {
    return item.mesh && item.color.a >= 0.999f && !item.unlit && item.pattern == 0 && item.bones < 0 &&
           item.emissive == Vec3(0) && !item.mesh->skinned();
}

std::vector<MergedPiece> mergeItems(const std::vector<DrawItem>& items) {
    std::vector<MergedPiece> pieces;
    std::map<std::pair<const GpuTexture*, bool>, std::size_t> pieceOf;
    for (const DrawItem& item : items) {
        const std::shared_ptr<const MeshData> source = item.mesh ? item.mesh->source() : nullptr;
        if (!source || !mergeable(item)) continue;
        auto [found, fresh] = pieceOf.try_emplace({item.texture, item.decal}, pieces.size());
        if (fresh) pieces.push_back({item.texture, item.decal, {}});
        MeshData& out = pieces[found->second].data;
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(item.model)));
        const Vec3 tint{item.color};
        // Source indices start at 0 for each item, so they are shifted by the vertices already in
        // the piece: with 24 there, index 3 becomes 27.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (const Vertex& v : source->vertices) {
            Vec3 normal = turn * v.normal;
            const float length = glm::length(normal);
            // A normal of almost no length cannot be normalised by dividing; the source normal is
            // used instead.
            normal = length > 1e-12f ? normal / length : v.normal;
            out.vertices.push_back({Vec3(item.model * Vec4(v.position, 1)), normal, v.color * tint, v.uv});
        }
        // A mirroring placement turns the winding round: the corners go the other way.
        const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
        const auto count = static_cast<std::uint32_t>(source->vertices.size());
        for (std::size_t t = 0; t + 2 < source->indices.size(); t += 3) {
            const std::uint32_t a = source->indices[t], b = source->indices[t + 1], c = source->indices[t + 2];
            if (a >= count || b >= count || c >= count) continue;
            if (mirrored) out.indices.insert(out.indices.end(), {base + a, base + c, base + b});
            else out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
        }
    }
    return pieces;
}

void MergedScenery::beginFrame() { ++frame_; }

void MergedScenery::firstSeen(const void* key, bool eligible, const std::vector<DrawItem>& items) {
    Entry& e = entries_[key];
    e.signature = signatureOf(items);
    e.since = frame_;
    e.lastSeen = frame_;
    // An ineligible renderer is treated as moving, which bars it from merging while its entry
    // lasts.
    e.moving = !eligible;
}

bool MergedScenery::seenAgain(Entry& e, const std::vector<DrawItem>& items) {
    const std::uint64_t signature = signatureOf(items);
    // Last seen at frame 10 and now at 12 means it missed one, which counts as a change even with
    // the same signature.
    const bool returned = e.lastSeen < frame_ - 1;
    e.lastSeen = frame_;
    if (e.signature != signature || returned) {
        // It moved, changed, or came back after being hidden: from now on it is drawn by itself.
        leave(e);
        e.moving = true;
        e.signature = signature;
        e.since = frame_;
        return false;
    }
    if (e.moving) return false;
    // Unchanged since frame 5, it joins at frame 25 at the earliest.
    if (!e.member && frame_ - e.since >= kSettleFrames) {
        e.member = true;
        e.items = items;
        e.cells.clear();
        e.sources.clear();
        for (const DrawItem& item : items) {
            e.cells.push_back(cellOf(item));
            e.sources.push_back(item.mesh->source());
        }
        ++members_;
        markCells(e);
    }
    return e.member;
}

void MergedScenery::leave(Entry& e) {
    if (!e.member) return;
    // The cells recorded on joining are marked, and before they are cleared, since the merged
    // triangles sit there and not where the items may stand now.
    markCells(e);
    e.member = false;
    e.items.clear();
    e.cells.clear();
    e.sources.clear();
    --members_;
}

void MergedScenery::markCells(const Entry& e) { dirty_.insert(dirty_.end(), e.cells.begin(), e.cells.end()); }

bool MergedScenery::holds(const void* key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.member;
}

void MergedScenery::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.lastSeen != frame_) leave(e);  // hidden or destroyed: it goes from its cell
        it = frame_ - e.lastSeen > kForgetFrames ? entries_.erase(it) : std::next(it);
    }
    if (!dirty_.empty()) rebuild();
}

void MergedScenery::rebuild() {
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    std::map<Cell, std::vector<DrawItem>> items;
    // Every dirty cell gets an entry, even with no members left, so that an emptied cell is
    // visited below and erased.
    for (const Cell& cell : dirty_) items[cell];
    for (const auto& [key, e] : entries_) {
        if (!e.member) continue;
        for (std::size_t i = 0; i < e.items.size(); ++i)
            if (auto found = items.find(e.cells[i]); found != items.end()) found->second.push_back(e.items[i]);
    }
    for (auto& [cell, members] : items) {
        auto& built = cells_[cell];
        built.clear();
        for (MergedPiece& piece : mergeItems(members)) {
            // A piece with indices has vertices too, so past this check front() below has
            // something to return.
            if (piece.data.indices.empty()) continue;
            MergedMesh merged;
            Vec3 low{piece.data.vertices.front().position}, high = low;
            for (const Vertex& v : piece.data.vertices) {
                low = glm::min(low, v.position);
                high = glm::max(high, v.position);
            }
            merged.centre = (low + high) * 0.5f;
            for (const Vertex& v : piece.data.vertices)
                merged.radius = std::max(merged.radius, glm::length(v.position - merged.centre));
            merged.texture = piece.texture;
            merged.decal = piece.decal;
            merged.bytes = piece.data.vertices.size() * sizeof(Vertex) + piece.data.indices.size() * sizeof(std::uint32_t);
            merged.mesh = std::make_unique<GpuMesh>();
            merged.mesh->upload(piece.data);
            built.push_back(std::move(merged));
        }
        if (built.empty()) cells_.erase(cell);
        ++cellsBuilt_;
    }
    dirty_.clear();
    // The list points into the vectors of cells_, which the loop above has changed, so it is made
    // afresh. Pointers taken from meshes() must not be kept across a rebuild.
    meshes_.clear();
    bytes_ = 0;
    for (const auto& [cell, built] : cells_)
        for (const MergedMesh& m : built) {
            meshes_.push_back(&m);
            bytes_ += m.bytes;
        }
}

}  // namespace hb::engine
