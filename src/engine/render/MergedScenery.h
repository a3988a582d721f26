#pragma once
// The scenery that stands still (buildings, shelters, lamp posts, fences, trees, barriers,
// cones, parked cars, kerbs), drawn as a few large meshes instead of one draw per item. On the
// software renderer every draw call costs the drawing thread a fixed time, and a street holds
// a hundred or more of them; merged, a square of ground costs one draw per kind of surface.
//
// Each merged mesh holds, for one square cell of the ground and one kind of surface (plain or
// with one texture, painted on or not), the items' triangles already placed in the world: the
// item's placement applied to its corners, its normals turned with it, its colour multiplied
// into the vertex colour, and the corners of a mirrored item taken in the other order so its
// faces still face out. It is drawn with no placement of its own, and culled per cell.
//
// Which renderers stand still: as for the shadow layer (FixedCasters.h), one with no body or
// animator on it or above, drawing a built-in shape or a model, whose drawn items have looked
// exactly the same for a short while. One that then moves, changes colour, is hidden or is
// destroyed leaves its cell at once (the cell is built again without it, in the same frame)
// and is drawn by itself from then on, so a gate the game swings or a marker it switches on
// and off does not rebuild a cell again and again.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameScene.h"
#include "engine/render/GpuMesh.h"

namespace hb::engine {

// One merged mesh: a cell's items of one kind of surface, in world space.
struct MergedMesh {
    std::unique_ptr<GpuMesh> mesh;
    const GpuTexture* texture = nullptr;
    bool decal = false;
    Vec3 centre{0, 0, 0};  // of the sphere round every vertex, for culling
    float radius = 0;
    std::size_t bytes = 0;  // of its vertices and indices
};

// Whether an item can be drawn as part of a merged mesh: solid, lit, plain or textured, with
// no glow, no bones and no ground or road pattern (those read the item's own frame).
bool mergeable(const DrawItem& item);

// The triangles of still items merged per cell and kind of surface (the vertex work of
// MergedScenery, apart from the upload). Items whose mesh keeps no source are left out.
struct MergedPiece {
    const GpuTexture* texture = nullptr;
    bool decal = false;
    MeshData data;
};
std::vector<MergedPiece> mergeItems(const std::vector<DrawItem>& items);

class MergedScenery {
public:
    // Frames a renderer's items must stay the same before they are merged.
    static constexpr int kSettleFrames = 20;
    // Side of a cell of the ground, in metres: small enough that the view and the draw distance
    // still leave out most of a level, large enough that a street is a handful of cells.
    static constexpr float kCellSize = 48;

    void beginFrame();
    // Offers one renderer's mergeable items (with their full-detail meshes). `eligible()`,
    // asked the first time it is seen, says whether it may stand still at all. True when they
    // are drawn by the merged meshes this frame, so they are not to be drawn by themselves.
    template <class Eligible>
    bool offer(const void* key, Eligible&& eligible, const std::vector<DrawItem>& items) {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            firstSeen(key, eligible(), items);
            return false;
        }
        return seenAgain(it->second, items);
    }
    // For another view of the same frame (a mirror's): whether that renderer's mergeable items
    // are in the merged meshes now.
    bool holds(const void* key) const;
    // Ends the frame: renderers not offered leave, and every cell that changed is built again.
    void endFrame();

    // Every merged mesh there is now; changes only when a cell is built again.
    const std::vector<const MergedMesh*>& meshes() const { return meshes_; }
    int members() const { return members_; }
    // How many cells have been built, all told (each change builds its cells once).
    int cellsBuilt() const { return cellsBuilt_; }
    // Bytes of the merged vertices and indices on the graphics card: a second copy of the
    // still items' triangles, placed.
    std::size_t bytes() const { return bytes_; }

private:
    using Cell = std::pair<int, int>;
    struct Entry {
        std::uint64_t signature = 0;
        std::int64_t since = 0;
        std::int64_t lastSeen = 0;
        bool member = false;
        bool moving = false;
        std::vector<DrawItem> items;
        std::vector<Cell> cells;  // where its items stand
        // The members' triangles are held while they are merged, so a cell can be built again.
        std::vector<std::shared_ptr<const MeshData>> sources;
    };
    void firstSeen(const void* key, bool eligible, const std::vector<DrawItem>& items);
    bool seenAgain(Entry& e, const std::vector<DrawItem>& items);
    void leave(Entry& e);
    void markCells(const Entry& e);
    void rebuild();

    std::unordered_map<const void*, Entry> entries_;
    std::map<Cell, std::vector<MergedMesh>> cells_;
    std::vector<const MergedMesh*> meshes_;
    std::vector<Cell> dirty_;
    std::int64_t frame_ = 0;
    int members_ = 0;
    int cellsBuilt_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace hb::engine
