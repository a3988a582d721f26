#pragma once
// Draws many copies of a mesh in one call. The software renderer spends as long setting up a
// draw as shading a small object, so the frame's items are grouped by mesh (and by pattern
// program, texture and winding) and each group goes out as one instanced draw; each copy's placement,
// colour and scale travel in one buffer filled once a frame.
#include <vector>

#include "engine/render/FrameScene.h"

namespace hb::engine {

// What one copy carries to the surface and shadow programs (vertex attributes 3 to 12).
struct InstanceData {
    float model[16];
    float normalMatrix[9];
    float color[4];
    float scaleUnlit[4];  // the object's scale, and 1 when it ignores the light
    float emissive[4];    // glow, rgb
};

// A run of copies of one mesh drawn together.
struct Batch {
    const GpuMesh* mesh = nullptr;
    int pattern = 0;
    bool mirrored = false;  // a mirroring scale turns the winding round
    const GpuTexture* texture = nullptr;
    bool decal = false;
    int bones = -1;  // a skinned copy, drawn alone with its bone matrices
    int first = 0;          // index of the first copy in the frame's instance data
    int count = 0;
    float order = 0;        // the drawing order of its first copy (near first, ground last)
};

// Groups `items` into batches, appending their copies to `instances`. Merged groups keep the
// place of their first item, so items sorted near-first stay near-first; with `keepOrder` only
// neighbours merge and the order is kept exactly (see-through items, drawn far-first).
std::vector<Batch> makeBatches(const std::vector<DrawItem>& items, bool keepOrder,
                               std::vector<InstanceData>& instances);

// The order to draw solid batches in: near first as they come, but within each band of
// distance (under 10 m, then each band twice as deep as the one before, the ground and roads
// last) batches of one program and one texture go together. The software renderer pays for
// every change of program and texture at the next draw; a band keeps enough of near-first
// that what hides other things is still mostly drawn before them.
std::vector<std::size_t> stateGroupedOrder(const std::vector<Batch>& batches);

// The per-frame buffer the copies are read from.
class InstanceBuffer {
public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void upload(const std::vector<InstanceData>& instances);
    // Draws a batch: its mesh with attributes 3 to 12 read per copy from this buffer.
    void draw(const Batch& batch) const;

private:
    unsigned buffer_ = 0;
};

}  // namespace hb::engine
