#pragma once
// A mesh uploaded to the graphics card: vertex array, vertex and index buffers.
#include <cstdint>

#include "engine/render/MeshData.h"

namespace hb::engine {

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the contents (first call creates the buffers).
    void upload(const MeshData& data);
    // Binds the vertex array, for a caller adding per-copy attributes before drawBound.
    void bind() const;
    // Draws `instances` copies with the vertex array bound by `bind`.
    void drawBound(int instances) const;
    float boundingRadius() const { return radius_; }
    bool empty() const { return count_ == 0; }

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int count_ = 0;
    float radius_ = 0;
};

}  // namespace hb::engine
