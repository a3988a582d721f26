/*
 * Turns shape names, game meshes and models into uploads on the graphics card and caches the
 * results. The caches for game meshes, models and merged shadow casters are keyed by the object's
 * address, with a weak pointer beside it that tells whether the entry still belongs to the object
 * asked for, since a new object may get a freed one's address. Textures are owned by the entries
 * in models_, while pictures_ only watches them so that models can share. forgetUnused drops
 * entries whose object has gone, and pointers handed out for them are dead from then on.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/model/Model.h"
#include "engine/render/BodyPaint.h"
#include "engine/render/Shapes.h"
#include "platform/Render.h"

namespace hb::engine {

namespace {

// A picture told apart by its size and two hashes of its texels, so that the same picture
// carried by two models is uploaded once.
std::tuple<int, int, std::uint64_t, std::uint64_t> pictureKey(const ModelTexture& t) {
    // The first hash is 64-bit FNV-1a; the second mixes differently, so that two pictures which
    // collide in one are unlikely to collide in both. Equal keys count as equal pictures: the
    // texels themselves are not compared.
    std::uint64_t a = 14695981039346656037ull, b = 0x9e3779b97f4a7c15ull;
    for (std::uint8_t byte : t.rgba) {
        a = (a ^ byte) * 1099511628211ull;
        b = (b + byte + 1) * 0xff51afd7ed558ccdull;
        b ^= b >> 29;
    }
    return {t.width, t.height, a, b};
}

}  // namespace

const GpuMesh* MeshLibrary::builtIn(const std::string& name, bool coarse) {
    const std::string key = coarse ? name + "#coarse" : name;
    auto it = builtIn_.find(key);
    if (it != builtIn_.end()) return it->second.get();
    auto data = std::make_shared<MeshData>();
    // A shape without a coarse form gives the pointer of the full shape, and nothing is stored
    // under the "#coarse" key. An unknown name ends in nullptr and is not remembered either, so it
    // is looked up afresh on the next call.
    if (coarse && !shapes::coarseByName(name, *data)) return builtIn(name);
    if (!coarse && !shapes::byName(name, *data)) return nullptr;
    auto gpu = std::make_unique<GpuMesh>();
    gpu->upload(*data);
    gpu->keepSource(data);
    builtInData_.push_back(std::move(data));
    return builtIn_.emplace(key, std::move(gpu)).first->second.get();
}

const GpuMesh* MeshLibrary::game(const std::shared_ptr<Mesh>& mesh) {
    const Mesh* source = mesh.get();
    if (!source) return nullptr;
    const unsigned version = source->version();
    // A first request creates an entry with an empty weak pointer, which cannot equal a live mesh,
    // so the test below leads to the upload.
    Uploaded& entry = game_[source];
    if (entry.source.lock() != mesh || entry.version != version || !entry.gpu) {
        // A new mesh, a changed one, or another mesh now living at a freed one's address.
        if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>();
        entry.gpu->upload(toMeshData(*source));
        entry.source = mesh;
        entry.version = version;
    }
    // An empty mesh keeps its entry, so it is not converted again until its version changes.
    return entry.gpu->empty() ? nullptr : entry.gpu.get();
}

const GpuModel& MeshLibrary::model(const std::shared_ptr<const Model>& model) {
    UploadedModel& entry = models_[model.get()];
    // A null model equals the empty weak pointer of its fresh entry, so it returns here with an
    // empty GpuModel and is never dereferenced.
    if (entry.source.lock() == model) return entry.gpu;
    entry.source = model;
    // What a former model at this address left behind goes first, its painted textures included,
    // as they are keyed by texture number and would otherwise be taken for this model's.
    entry.gpu = GpuModel{};
    entry.painted.clear();
    for (const ModelTexture& t : model->textures) {
        std::weak_ptr<GpuTexture>& known = pictures_[pictureKey(t)];
        // lock gives null both for a picture never seen and for one whose last model has gone;
        // either way it is uploaded and the map entry set anew.
        std::shared_ptr<GpuTexture> gpu = known.lock();
        if (!gpu) {
            gpu = std::make_shared<GpuTexture>();
            gpu->upload(t.width, t.height, t.rgba.data());
            known = gpu;
        }
        entry.gpu.textures.push_back(std::move(gpu));
    }
    for (const ModelMesh& mesh : model->meshes) {
        auto& parts = entry.gpu.meshes.emplace_back();
        for (const ModelPrimitive& p : mesh.primitives) {
            parts.push_back(std::make_unique<GpuMesh>());
            parts.back()->upload(p.mesh);
            // The model's own triangles, for as long as the model is kept (no copy).
            parts.back()->keepSource(std::shared_ptr<const MeshData>(model, &p.mesh));
        }
    }
    return entry.gpu;
}

const GpuTexture* MeshLibrary::paintedTexture(const std::shared_ptr<const Model>& model, int texture, Vec3 paint) {
    if (!model || texture < 0 || static_cast<std::size_t>(texture) >= model->textures.size()) return nullptr;
    // This call has to come before the lookup: it clears the painted textures if the entry
    // belonged to an earlier model at the same address.
    this->model(model);
    UploadedModel& entry = models_[model.get()];
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Eight bits a channel, red highest: a paint of (1, 0.5, 0) gives 255, 128 and 0, so the key
    // is 0xff8000. Paints that round to the same bytes share one texture.
    const std::uint32_t key = channel(paint.r) << 16 | channel(paint.g) << 8 | channel(paint.b);
    auto& gpu = entry.painted[{texture, key}];
    if (!gpu) {
        const ModelTexture painted = repaintLivery(model->textures[static_cast<std::size_t>(texture)], paint);
        gpu = std::make_unique<GpuTexture>();
        gpu->upload(painted.width, painted.height, painted.rgba.data());
    }
    return gpu.get();
}

const GpuMesh* MeshLibrary::restCaster(const std::shared_ptr<const Model>& model, int node,
                                       const std::set<int>& leftOut) {
    RestCaster& entry = restCasters_[{model.get(), node, leftOut}];
    if (entry.source.lock() == model) return entry.gpu.get();
    // Set before the work starts, so that a nullptr result is remembered too and the nodes are not
    // walked again on each call.
    entry.source = model;
    entry.gpu.reset();
    MeshData merged;
    // A stack of nodes still to visit; the order of the walk changes only the order of triangles
    // in the merged mesh.
    std::vector<int> open = node >= 0 ? std::vector<int>{node} : model->roots;
    while (!open.empty()) {
        const int n = open.back();
        open.pop_back();
        const ModelNode& at = model->nodes[static_cast<std::size_t>(n)];
        for (int c : at.children)
            if (!leftOut.count(c)) open.push_back(c);
        if (at.mesh < 0) continue;
        if (at.skin >= 0) return nullptr;  // bones move its parts apart
        const Mat4& place = model->rest[static_cast<std::size_t>(n)];
        const glm::mat3 turn = glm::mat3(place);
        for (const ModelPrimitive& p : model->meshes[static_cast<std::size_t>(at.mesh)].primitives) {
            const ModelMaterial* m = p.material >= 0 ? &model->materials[static_cast<std::size_t>(p.material)] : nullptr;
            if (m && (m->blend || m->baseColor.a < 0.999f)) continue;  // glass lets the sun through
            // Each part's indices count from its own first vertex. If 24 vertices are merged
            // already, the part's index 0 becomes 24.
            const auto base = static_cast<std::uint32_t>(merged.vertices.size());
            for (const Vertex& v : p.mesh.vertices)
                merged.vertices.push_back({Vec3(place * Vec4(v.position, 1)), turn * v.normal, v.color, v.uv});
            for (std::uint32_t i : p.mesh.indices) merged.indices.push_back(base + i);
        }
    }
    if (merged.indices.empty()) return nullptr;
    entry.gpu = std::make_unique<GpuMesh>();
    entry.gpu->upload(merged);
    return entry.gpu.get();
}

void MeshLibrary::forgetUnused() {
    for (auto it = restCasters_.begin(); it != restCasters_.end();)
        it = it->second.source.expired() ? restCasters_.erase(it) : std::next(it);
    for (auto it = game_.begin(); it != game_.end();)
        it = it->second.source.expired() ? game_.erase(it) : std::next(it);
    for (auto it = models_.begin(); it != models_.end();)
        it = it->second.source.expired() ? models_.erase(it) : std::next(it);
    // Pictures come after the models, because erasing a model releases its textures; the other way
    // round their entries would stay until the next call.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->second.expired() ? pictures_.erase(it) : std::next(it);
}

MeshData toMeshData(const Mesh& mesh) {
    MeshData out;
    // Normals count only when there is one for each vertex; otherwise all of them point straight
    // up.
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        out.add(mesh.vertices[i], hasNormals ? mesh.normals[i] : Vec3(0, 1, 0));
    const auto count = static_cast<int>(mesh.vertices.size());
    // One or two indices left over at the end are ignored: with 7, the triangles at 0 and 3 are
    // read and the loop stops at 6.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        out.indices.insert(out.indices.end(), {static_cast<std::uint32_t>(a),
                                               static_cast<std::uint32_t>(b),
                                               static_cast<std::uint32_t>(c)});
    }
    return out;
}

}  // namespace hb::engine
