#pragma once
// A mesh uploaded to the graphics card (vertex array, vertex and index buffers), and a
// texture with its mipmaps.
#include <cstdint>
#include <memory>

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
    // Whether it carries bones and weights (drawn by the skinned programs).
    bool skinned() const { return skinned_; }
    // The triangles it was uploaded from, while whoever owns them (the shape library, a loaded
    // model) keeps them: still scenery is merged from them (MergedScenery.h). Null when not kept.
    void keepSource(std::weak_ptr<const MeshData> source) { source_ = std::move(source); }
    std::shared_ptr<const MeshData> source() const { return source_.lock(); }

private:
    std::weak_ptr<const MeshData> source_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, skinVbo_ = 0;
    bool skinned_ = false;
    int count_ = 0;
    float radius_ = 0;
};

class GpuTexture {
public:
    GpuTexture() = default;
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // How the texture reads beyond its edges: tiled (surfaces), or the edge's own colour (a
    // picture drawn once, whose far edge must not bleed in).
    enum class Edges { Repeat, Clamp };

    // Rows of RGBA bytes, the first row at texture coordinate v = 0; builds the mipmaps.
    void upload(int width, int height, const std::uint8_t* rgba, Edges edges = Edges::Repeat);
    void bind(int unit) const;
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
};

}  // namespace hb::engine
