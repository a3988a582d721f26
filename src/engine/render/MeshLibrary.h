#pragma once
// The meshes on the graphics card: each built-in shape once, and the game's own meshes, uploaded
// again whenever they change.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <cstdint>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "platform/Math.h"

namespace hb {
class Mesh;
}

namespace hb::engine {

struct Model;

// A model's meshes and textures on the graphics card.
struct GpuModel {
    std::vector<std::vector<std::unique_ptr<GpuMesh>>> meshes;  // [mesh][part]
    // Shared with every other model carrying the same picture (the world kit's models each carry
    // their own copy of the concrete, the brick, the tyres): one upload, and their parts then
    // share a draw.
    std::vector<std::shared_ptr<GpuTexture>> textures;
};

class MeshLibrary {
public:
    // The built-in shape of that name, or nullptr for an unknown name. `coarse` asks for the
    // shape with fewer facets drawn far away (the shape itself when it has none).
    const GpuMesh* builtIn(const std::string& name, bool coarse = false);
    // The game's mesh, uploaded when new or changed since the last frame; nullptr when empty.
    const GpuMesh* game(const std::shared_ptr<Mesh>& mesh);
    // The model uploaded, once.
    const GpuModel& model(const std::shared_ptr<const Model>& model);
    // The model's texture with its body colour in `paint` (see BodyPaint.h), made once per paint
    // and kept while the model is; nullptr for a texture it does not have.
    const GpuTexture* paintedTexture(const std::shared_ptr<const Model>& model, int texture, Vec3 paint);
    // What of a model casts shadows when it stands at rest: every opaque part of `node` (-1 for
    // the whole model) and the nodes below it, but for those in `leftOut` and below, as one
    // mesh in model space; the sun sees no materials, so a coach's many parts go out as one
    // draw. Made once; nullptr when a part there is skinned or nothing there casts.
    const GpuMesh* restCaster(const std::shared_ptr<const Model>& model, int node, const std::set<int>& leftOut);
    // Frees the uploads of meshes the game no longer holds.
    void forgetUnused();

private:
    struct Uploaded {
        std::weak_ptr<Mesh> source;
        unsigned version = 0;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::map<std::string, std::unique_ptr<GpuMesh>> builtIn_;
    std::vector<std::shared_ptr<const MeshData>> builtInData_;  // the shapes' triangles, for merging
    std::map<const Mesh*, Uploaded> game_;
    struct UploadedModel {
        std::weak_ptr<const Model> source;
        GpuModel gpu;
        std::map<std::pair<int, std::uint32_t>, std::unique_ptr<GpuTexture>> painted;  // [texture, paint]
    };
    std::map<const Model*, UploadedModel> models_;
    // The pictures uploaded, by size and content, for as long as a model uses them.
    std::map<std::tuple<int, int, std::uint64_t, std::uint64_t>, std::weak_ptr<GpuTexture>> pictures_;
    struct RestCaster {
        std::weak_ptr<const Model> source;
        std::unique_ptr<GpuMesh> gpu;  // null: nothing to merge
    };
    std::map<std::tuple<const Model*, int, std::set<int>>, RestCaster> restCasters_;
};

// The game's mesh as triangles to upload; broken indices are left out.
MeshData toMeshData(const Mesh& mesh);

}  // namespace hb::engine
