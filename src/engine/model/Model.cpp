/*
 * Loads binary glTF models into the game's own structures, poses them and caches them by path.
 * loadModel has tinygltf parse the file, then convert checks every cross-reference and mirrors the
 * geometry, nodes, bind matrices and animation keys into the game's frame. The order inside
 * convert matters, since meshes refer to materials, nodes to meshes, and skins and clips to nodes.
 * Model::globalPose samples a clip and walks the node tree from the roots, relying on the tree
 * checks made during conversion. cachedModel wraps loadModel and remembers both models and errors
 * until the file changes or the world is reset.
 */
#include "engine/model/Model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>

#include <fmt/format.h>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include "platform/WorldResets.h"

namespace hb::engine {

namespace {

namespace fs = std::filesystem;

// glTF's frame to the game's: the mirror that negates x.
const Mat4 kMirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));

Vec3 mirrored(const Vec3& v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps the sense of a turn about x and reverses turns about y and z, so the y and z
// parts change sign.
Quat mirrored(const Quat& q) { return {q.w, q.x, -q.y, -q.z}; }
// The mirror is its own inverse. Applying it on both sides gives a matrix that takes mirrored
// points in and puts mirrored points out.
Mat4 mirrored(const Mat4& m) { return kMirror * m * kMirror; }

// Reads accessors with every bound checked: a broken file is reported, never read past.
class Reader {
public:
    // Both references are kept, so the model and the error string must outlive the reader.
    Reader(const tinygltf::Model& model, std::string& error) : m_(model), error_(error) {}

    // `components` floats per element; integers are converted (normalised when the accessor says).
    bool floats(int index, int components, std::vector<float>& out, const char* what) {
        const tinygltf::Accessor* a = accessor(index, what);
        if (!a) return false;
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type)) != components)
            return fail(fmt::format("{}: accessor {} has {} components, expected {}", what, index,
                                    tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type)),
                                    components));
        // locate checks the whole byte range up front, which is why the loops below read without
        // further tests.
        const std::uint8_t* base = nullptr;
        std::size_t stride = 0;
        if (!locate(*a, index, what, base, stride)) return false;
        out.resize(a->count * static_cast<std::size_t>(components));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a->componentType));
        for (std::size_t i = 0; i < a->count; ++i)
            for (int c = 0; c < components; ++c) {
                // Elements lie a stride apart and may be interleaved with other data; the
                // components within one element are adjacent.
                const std::uint8_t* p = base + i * stride + static_cast<std::size_t>(c * size);
                out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
                    component(p, a->componentType, a->normalized);
            }
        return true;
    }

    // Used for vertex indices and joint numbers. Unlike floats, it refuses signed and
    // floating-point components, and widens 8-bit and 16-bit values to 32 bits.
    bool integers(int index, int components, std::vector<std::uint32_t>& out, const char* what) {
        const tinygltf::Accessor* a = accessor(index, what);
        if (!a) return false;
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type)) != components)
            return fail(fmt::format("{}: accessor {} has the wrong element type", what, index));
        if (a->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            a->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            a->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            return fail(fmt::format("{}: accessor {} is not of unsigned integers", what, index));
        const std::uint8_t* base = nullptr;
        std::size_t stride = 0;
        if (!locate(*a, index, what, base, stride)) return false;
        out.resize(a->count * static_cast<std::size_t>(components));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a->componentType));
        for (std::size_t i = 0; i < a->count; ++i)
            for (int c = 0; c < components; ++c) {
                const std::uint8_t* p = base + i * stride + static_cast<std::size_t>(c * size);
                std::uint32_t v = 0;
                if (size == 1) v = *p;
                else if (size == 2) { std::uint16_t s; std::memcpy(&s, p, 2); v = s; }
                else std::memcpy(&v, p, 4);
                out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
            }
        return true;
    }

    // An index outside the list counts as 0 entries, so a caller comparing counts reports a
    // mismatch instead of reading a missing accessor.
    std::size_t count(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < m_.accessors.size()
                   ? m_.accessors[static_cast<std::size_t>(index)].count
                   : 0;
    }

    // Returns false so that a check can record its message and leave in one statement.
    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

private:
    const tinygltf::Accessor* accessor(int index, const char* what) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size()) {
            fail(fmt::format("{}: no accessor {}", what, index));
            return nullptr;
        }
        const auto& a = m_.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor keeps replacement values in separate buffers, which locate does not
        // look at, so reading it as a plain one would give wrong data.
        if (a.sparse.isSparse) {
            fail(fmt::format("{}: accessor {} is sparse, which models may not use", what, index));
            return nullptr;
        }
        return &a;
    }

    // Finds the first byte of an accessor and the distance between its elements, following
    // accessor to buffer view to buffer. On success, every element is known to lie inside both the
    // view and the buffer; base and stride are meaningful just in that case.
    bool locate(const tinygltf::Accessor& a, int index, const char* what, const std::uint8_t*& base,
                std::size_t& stride) {
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_.bufferViews.size())
            return fail(fmt::format("{}: accessor {} has no buffer view", what, index));
        const auto& view = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m_.buffers.size())
            return fail(fmt::format("{}: accessor {} points at no buffer", what, index));
        const auto& data = m_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int n = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        if (size <= 0 || n <= 0) return fail(fmt::format("{}: accessor {} has an unknown type", what, index));
        const std::size_t element = static_cast<std::size_t>(size * n);
        // A stride of 0 means tightly packed: three floats are then 12 bytes apart.
        stride = view.byteStride ? view.byteStride : element;
        const std::size_t start = view.byteOffset + a.byteOffset;
        // The last element needs its own bytes but no padding after it. Four elements of 12 bytes
        // at a stride of 32 need 32 * 3 + 12 = 108 bytes, and an empty accessor needs none.
        const std::size_t need = a.count ? stride * (a.count - 1) + element : 0;
        // Two limits apply: the accessor must stay in its view, and the view's bytes must exist in
        // the loaded buffer.
        if (a.byteOffset + need > view.byteLength || start + need > data.size())
            return fail(fmt::format("{}: accessor {} runs past the end of its buffer", what, index));
        base = data.data() + start;
        return true;
    }

    // Multi-byte values are copied out with memcpy because the address may not be aligned for
    // their type.
    static float component(const std::uint8_t* p, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? static_cast<float>(*p) / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<float>(static_cast<std::int8_t>(*p));
                // The signed range has one extra negative step: -128 / 127 falls just below -1 and
                // is raised to -1. The 16-bit case below does the same for -32768.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s; std::memcpy(&s, p, 2);
                return normalized ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t s; std::memcpy(&s, p, 2);
                return normalized ? std::max(static_cast<float>(s) / 32767.0f, -1.0f) : static_cast<float>(s);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t u; std::memcpy(&u, p, 4); return static_cast<float>(u); }
            default: return 0;
        }
    }

    const tinygltf::Model& m_;
    std::string& error_;
};

// A missing attribute gives -1. For POSITION that index then fails in the reader; optional
// attributes are skipped when it is negative.
int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Reads one triangle list into out.mesh. Positions set the vertex count n, every other vertex
// attribute must match it, and the index and attribute checks finish before any vertex is written.
// Failures leave their message in the error string the reader was built with.
bool readPrimitive(const tinygltf::Model& src, const tinygltf::Primitive& p, Reader& read,
                   ModelPrimitive& out, std::string& where) {
    std::vector<float> positions, normals, colors, uvs, weights;
    std::vector<std::uint32_t> indices, joints;
    if (!read.floats(attribute(p, "POSITION"), 3, positions, where.c_str())) return false;
    const std::size_t n = positions.size() / 3;
    // The vertex loops below index each array by position number, so an array shorter than n would
    // be read past its end.
    auto sameCount = [&](int accessor, const char* name) {
        if (read.count(accessor) == n) return true;
        return read.fail(fmt::format("{}: {} has {} entries for {} vertices", where, name,
                                     read.count(accessor), n));
    };
    const int normal = attribute(p, "NORMAL"), color = attribute(p, "COLOR_0"), uv = attribute(p, "TEXCOORD_0");
    const int joint = attribute(p, "JOINTS_0"), weight = attribute(p, "WEIGHTS_0");
    if (normal >= 0 && (!sameCount(normal, "NORMAL") || !read.floats(normal, 3, normals, where.c_str()))) return false;
    if (color >= 0) {
        if (static_cast<std::size_t>(color) >= src.accessors.size())
            return read.fail(fmt::format("{}: COLOR_0 names no accessor", where));
        // Anything other than a four-part colour is read as three parts, and the reader refuses it
        // if it has some other count.
        const int parts = src.accessors[static_cast<std::size_t>(color)].type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
        if (!sameCount(color, "COLOR_0") || !read.floats(color, parts, colors, where.c_str())) return false;
        // Packs four floats per vertex down to three within the same array. Going upwards is
        // needed: vertex 2 moves from 8..10 to 6..8, over values already copied. The tail left
        // behind is not read.
        if (parts == 4)  // the alpha of vertex colours is not used
            for (std::size_t i = 0; i < n; ++i)
                std::copy_n(colors.begin() + static_cast<std::ptrdiff_t>(i * 4), 3,
                            colors.begin() + static_cast<std::ptrdiff_t>(i * 3));
    }
    if (uv >= 0 && (!sameCount(uv, "TEXCOORD_0") || !read.floats(uv, 2, uvs, where.c_str()))) return false;
    if ((joint >= 0) != (weight >= 0)) return read.fail(where + ": JOINTS_0 and WEIGHTS_0 come together");
    if (joint >= 0 && (!sameCount(joint, "JOINTS_0") || !sameCount(weight, "WEIGHTS_0") ||
                       !read.integers(joint, 4, joints, where.c_str()) ||
                       !read.floats(weight, 4, weights, where.c_str())))
        return false;
    if (p.indices >= 0) {
        if (!read.integers(p.indices, 1, indices, where.c_str())) return false;
        // Checked once here so that code drawing the mesh can use the indices as they are.
        for (std::uint32_t i : indices)
            if (i >= n) return read.fail(fmt::format("{}: index {} beyond its {} vertices", where, i, n));
    } else {
        // Without an index list the vertices are taken in file order, three to a triangle.
        for (std::uint32_t i = 0; i < n; ++i) indices.push_back(i);
    }
    if (indices.size() % 3) return read.fail(where + ": the indices are not whole triangles");

    MeshData& mesh = out.mesh;
    mesh.vertices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = mesh.vertices[i];
        v.position = mirrored(Vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));
        // Vertices without normals get one pointing straight up, so the field holds a unit vector
        // either way.
        v.normal = normals.empty() ? Vec3(0, 1, 0)
                                   : mirrored(Vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
        if (!colors.empty()) v.color = Vec3(colors[i * 3], colors[i * 3 + 1], colors[i * 3 + 2]);
        if (!uvs.empty()) v.uv = Vec2(uvs[i * 2], uvs[i * 2 + 1]);
    }
    if (!joints.empty()) {
        mesh.skin.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            for (int k = 0; k < 4; ++k) {
                mesh.skin[i].joints[k] = static_cast<float>(joints[i * 4 + static_cast<std::size_t>(k)]);
                mesh.skin[i].weights[k] = weights[i * 4 + static_cast<std::size_t>(k)];
            }
    }
    // The mirror turns glTF's counter-clockwise fronts into the game's clockwise ones as seen
    // in the game's left-handed frame, but seen by the player they would face away: wind again.
    mesh.indices.reserve(indices.size());
    // Swapping the last two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1. The
    // whole-triangle check above keeps t + 2 in range.
    for (std::size_t t = 0; t < indices.size(); t += 3)
        mesh.indices.insert(mesh.indices.end(), {indices[t], indices[t + 2], indices[t + 1]});
    // A negative value means the part names no material; it is passed on unchanged.
    out.material = p.material;
    return true;
}

// Turns a decoded picture of one to four channels, 8 or 16 bits each, into 8-bit RGBA. The pixel
// buffer's size is checked against the stated dimensions first, because the copy loop relies on
// it.
bool readTexture(const tinygltf::Image& image, ModelTexture& out, std::string& error,
                 const std::string& where) {
    if (image.width <= 0 || image.height <= 0 || image.image.empty() || image.component < 1 ||
        image.component > 4 || (image.bits != 8 && image.bits != 16)) {
        error = where + ": cannot be decoded";
        return false;
    }
    const auto w = static_cast<std::size_t>(image.width), h = static_cast<std::size_t>(image.height);
    const auto comps = static_cast<std::size_t>(image.component), bytes = static_cast<std::size_t>(image.bits / 8);
    if (image.image.size() < w * h * comps * bytes) {
        error = where + ": its pixels are cut short";
        return false;
    }
    out.width = image.width;
    out.height = image.height;
    // Starting from 255 makes a picture without alpha opaque, as its alpha bytes are not written
    // below.
    out.rgba.assign(w * h * 4, 255);
    for (std::size_t i = 0; i < w * h; ++i)
        for (std::size_t c = 0; c < 4; ++c) {
            // Grey pictures spread their one channel over red, green and blue.
            const std::size_t from = comps >= 3 ? c : (c < 3 ? 0 : 1);
            // With one or three channels, alpha has no source and keeps its 255. With two
            // channels, the second one is the alpha.
            if (from >= comps) continue;
            // 16-bit channels keep their high byte (little-endian in tinygltf's buffer).
            out.rgba[i * 4 + c] = image.image[(i * comps + from) * bytes + (bytes - 1)];
        }
    return true;
}

// Splits a node's matrix into the translation, rotation and scale that animation channels replace
// one by one. Skew and perspective have no place in a node and are dropped.
void decompose(const std::vector<double>& matrix, ModelNode& node) {
    Mat4 m(1);
    // glTF lists matrices column by column, as GLM stores them: element 13 goes to column 3, row
    // 1, the y of the translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(matrix[static_cast<std::size_t>(i)]);
    m = mirrored(m);
    Vec3 skew;
    Vec4 perspective;
    glm::decompose(m, node.scale, node.rotation, node.translation, skew, perspective);
}

// Fills out from the parsed file and stops at the first fault with a message naming the file and
// the item. It may leave out half filled on failure; loadModel then empties it. The caller must
// set out.file beforehand, since the messages use it.
bool convert(const tinygltf::Model& src, Model& out, std::string& error) {
    Reader read(src, error);
    const std::string& file = out.file;
    // One texture per image, in the same order, so an image number can serve as a texture number
    // below.
    out.textures.resize(src.images.size());
    for (std::size_t i = 0; i < src.images.size(); ++i)
        if (!readTexture(src.images[i], out.textures[i], error, fmt::format("{}: image {}", file, i))) return false;
    for (std::size_t i = 0; i < src.materials.size(); ++i) {
        const auto& m = src.materials[i];
        ModelMaterial& mat = out.materials.emplace_back();
        mat.name = m.name;
        const auto& f = m.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) mat.baseColor = Vec4(f[0], f[1], f[2], f[3]);
        const int t = m.pbrMetallicRoughness.baseColorTexture.index;
        // A material names a glTF texture, which in turn names an image. If texture 2 has image 0
        // as its source, the material stores 0. Both steps are checked before the number is kept.
        if (t >= 0) {
            if (static_cast<std::size_t>(t) >= src.textures.size() || src.textures[static_cast<std::size_t>(t)].source < 0 ||
                static_cast<std::size_t>(src.textures[static_cast<std::size_t>(t)].source) >= out.textures.size()) {
                error = fmt::format("{}: material \"{}\" names a texture that is not there", file, m.name);
                return false;
            }
            mat.texture = src.textures[static_cast<std::size_t>(t)].source;
        }
        if (m.emissiveFactor.size() == 3) mat.emissive = Vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
        // The extension multiplies the emissive colour, letting it go above 1: (1, 0.5, 0) with
        // strength 4 becomes (4, 2, 0). It must run after the factor has been read.
        if (auto e = m.extensions.find("KHR_materials_emissive_strength"); e != m.extensions.end() &&
                                                                          e->second.Has("emissiveStrength"))
            mat.emissive *= static_cast<float>(e->second.Get("emissiveStrength").GetNumberAsDouble());
        // Just "BLEND" turns blending on; "MASK" is handled like an opaque material.
        mat.blend = m.alphaMode == "BLEND";
    }
    for (std::size_t i = 0; i < src.meshes.size(); ++i) {
        ModelMesh& mesh = out.meshes.emplace_back();
        mesh.name = src.meshes[i].name;
        for (std::size_t k = 0; k < src.meshes[i].primitives.size(); ++k) {
            const auto& p = src.meshes[i].primitives[k];
            // A mode of -1 stands for one left unset, which glTF defines as triangles. Since other
            // kinds are skipped, a part's place in mesh.primitives can differ from k, while
            // messages keep the file's numbering.
            if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) continue;  // lines and points are not drawn
            std::string where = fmt::format("{}: mesh \"{}\" part {}", file, mesh.name, k);
            // The comparison is signed so that -1, no material, passes.
            if (p.material >= static_cast<int>(out.materials.size())) {
                error = where + ": names a material that is not there";
                return false;
            }
            if (!readPrimitive(src, p, read, mesh.primitives.emplace_back(), where)) return false;
        }
    }
    const int nodeCount = static_cast<int>(src.nodes.size());
    // All nodes must exist before the loop, because a node may set the parent of a child that
    // comes later in the list.
    out.nodes.resize(src.nodes.size());
    for (int i = 0; i < nodeCount; ++i) {
        const auto& n = src.nodes[static_cast<std::size_t>(i)];
        ModelNode& node = out.nodes[static_cast<std::size_t>(i)];
        node.name = n.name;
        // A full matrix takes the place of the separate parts; otherwise each part that is absent
        // keeps the node's default.
        if (n.matrix.size() == 16) {
            decompose(n.matrix, node);
        } else {
            if (n.translation.size() == 3)
                node.translation = mirrored(Vec3(n.translation[0], n.translation[1], n.translation[2]));
            // glTF stores x, y, z, w, while the Quat constructor takes w first.
            if (n.rotation.size() == 4)
                node.rotation = mirrored(glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]))));
            // Scale needs no mirroring: scaling along the axes gives the same result before or
            // after negating x.
            if (n.scale.size() == 3) node.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        if (n.mesh >= static_cast<int>(out.meshes.size()) || n.skin >= static_cast<int>(src.skins.size())) {
            error = fmt::format("{}: node \"{}\" names a mesh or skin that is not there", file, n.name);
            return false;
        }
        node.mesh = n.mesh;
        node.skin = n.skin;
        for (int c : n.children) {
            // A parent already set means another node, or an earlier entry in this same list, has
            // claimed the child. Refusing it keeps the nodes a forest, so globalPose visits each
            // node once.
            if (c < 0 || c >= nodeCount || c == i || out.nodes[static_cast<std::size_t>(c)].parent >= 0) {
                error = fmt::format("{}: node \"{}\" has a child that is missing or has another parent", file, n.name);
                return false;
            }
            out.nodes[static_cast<std::size_t>(c)].parent = i;
            node.children.push_back(c);
        }
    }
    for (int i = 0; i < nodeCount; ++i) {
        // A loop of parents would leave no way up to a root.
        int steps = 0;
        // A climb without repeats passes at most nodeCount nodes, so one step more proves a loop.
        // With 3 nodes, the fourth step is the failure.
        for (int p = i; p >= 0; p = out.nodes[static_cast<std::size_t>(p)].parent)
            if (++steps > nodeCount) {
                error = fmt::format("{}: node \"{}\" is its own ancestor", file, out.nodes[static_cast<std::size_t>(i)].name);
                return false;
            }
        // Roots are gathered after all parents are known; a node read early may gain its parent
        // from a later one.
        if (out.nodes[static_cast<std::size_t>(i)].parent < 0) out.roots.push_back(i);
    }
    for (std::size_t i = 0; i < src.skins.size(); ++i) {
        const auto& s = src.skins[i];
        ModelSkin& skin = out.skins.emplace_back();
        // A skin above the limit is refused outright rather than cut, since its vertices could
        // name the bones left out.
        if (s.joints.size() > static_cast<std::size_t>(kMaxBones)) {
            error = fmt::format("{}: skin \"{}\" has {} bones, at most {} are drawn", file, s.name, s.joints.size(), kMaxBones);
            return false;
        }
        for (int j : s.joints) {
            if (j < 0 || j >= nodeCount) {
                error = fmt::format("{}: skin \"{}\" names a joint that is not there", file, s.name);
                return false;
            }
            skin.joints.push_back(j);
        }
        // Identity matrices stand in when the file gives none, so inverseBind has one entry per
        // joint in either case.
        skin.inverseBind.assign(skin.joints.size(), Mat4(1));
        if (s.inverseBindMatrices >= 0) {
            std::vector<float> m;
            const std::string where = fmt::format("{}: skin \"{}\"", file, s.name);
            if (!read.floats(s.inverseBindMatrices, 16, m, where.c_str())) return false;
            // Surplus matrices are accepted and ignored; too few would send the copy below past
            // the end of m.
            if (m.size() / 16 < skin.joints.size()) {
                error = where + ": fewer bind matrices than joints";
                return false;
            }
            for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                Mat4 b;
                // Both sides hold 16 floats column by column, so the bytes copy straight over. The
                // matrix is then mirrored to agree with the mirrored vertices and nodes.
                std::memcpy(&b[0][0], &m[j * 16], sizeof b);
                skin.inverseBind[j] = mirrored(b);
            }
        }
    }
    // Every skinned vertex must name a bone its skin has.
    for (const auto& node : out.nodes) {
        if (node.mesh < 0) continue;
        // The check runs per node because the node is what pairs a mesh with a skin. Without a
        // skin the count is 0, so any vertex with a positive weight is refused. Joints of zero
        // weight may hold any number, as they do not move the vertex.
        const std::size_t bones = node.skin >= 0 ? out.skins[static_cast<std::size_t>(node.skin)].joints.size() : 0;
        for (auto& p : out.meshes[static_cast<std::size_t>(node.mesh)].primitives)
            for (const auto& w : p.mesh.skin)
                for (int k = 0; k < 4; ++k)
                    if (w.weights[k] > 0 && static_cast<std::size_t>(w.joints[k]) >= bones) {
                        error = fmt::format("{}: node \"{}\": a vertex names bone {} of {}", file, node.name,
                                            static_cast<int>(w.joints[k]), bones);
                        return false;
                    }
    }
    for (const auto& a : src.animations) {
        ModelClip& clip = out.clips.emplace_back();
        clip.name = a.name;
        const std::string where = fmt::format("{}: animation \"{}\"", file, a.name);
        for (const auto& ch : a.channels) {
            if (ch.target_path == "weights") continue;  // shape keys are not played
            // The node index is checked here because globalPose uses it without a test.
            if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= a.samplers.size() || ch.target_node < 0 ||
                ch.target_node >= nodeCount) {
                error = where + ": a channel names a sampler or node that is not there";
                return false;
            }
            const auto& sampler = a.samplers[static_cast<std::size_t>(ch.sampler)];
            ModelChannel& c = clip.channels.emplace_back();
            c.node = ch.target_node;
            c.step = sampler.interpolation == "STEP";
            const bool cubic = sampler.interpolation == "CUBICSPLINE";
            const bool rotation = ch.target_path == "rotation";
            // Once rotation and scale are ruled out, the channel is taken as a translation.
            c.path = rotation ? ModelChannel::Path::Rotation
                              : ch.target_path == "scale" ? ModelChannel::Path::Scale : ModelChannel::Path::Translation;
            std::vector<float> values;
            // Times and values are separate accessors, each checked by the reader; that they fit
            // together is tested below.
            if (!read.floats(sampler.input, 1, c.times, where.c_str()) ||
                !read.floats(sampler.output, rotation ? 4 : 3, values, where.c_str()))
                return false;
            const std::size_t parts = rotation ? 4 : 3, keys = c.times.size();
            // Cubic splines store in-tangent, value, out-tangent: the values alone are played.
            if (values.size() != keys * parts * (cubic ? 3 : 1) || keys == 0 ||
                !std::is_sorted(c.times.begin(), c.times.end())) {
                error = where + ": times and values do not match";
                return false;
            }
            for (std::size_t k = 0; k < keys; ++k) {
                // For cubic data the value is the middle of three entries: key 2 is entry 7, which
                // for a translation starts at float 21.
                const float* v = &values[(cubic ? k * 3 + 1 : k) * parts];
                if (rotation) {
                    const Quat q = mirrored(glm::normalize(Quat(v[3], v[0], v[1], v[2])));
                    // Stored as x, y, z, w in a plain Vec4, so sample and globalPose have to put w
                    // first again when they rebuild the quaternion.
                    c.values.emplace_back(q.x, q.y, q.z, q.w);
                } else {
                    // Positions change under the mirror and scales do not, matching how the nodes'
                    // rest values were converted.
                    const Vec3 t = c.path == ModelChannel::Path::Translation ? mirrored(Vec3(v[0], v[1], v[2]))
                                                                              : Vec3(v[0], v[1], v[2]);
                    c.values.emplace_back(t, 0);
                }
            }
            // The clip lasts until the latest final key among its channels; shorter channels hold
            // their last value, as sample does.
            clip.duration = std::max(clip.duration, c.times.back());
        }
    }
    return true;
}

// Gives a channel's value at a time, holding the first key before the start and the last key after
// the end. It does not wrap, so looping is up to the caller.
Vec4 sample(const ModelChannel& c, float time) {
    const auto& t = c.times;
    if (time <= t.front()) return c.values.front();
    if (time >= t.back()) return c.values.back();
    // upper_bound finds the first key strictly later than time, and the two returns above keep
    // both next and prev in range. With keys at 0, 1 and 3 and a time of 1.5, prev is 1, next is 2
    // and f is 0.25.
    const auto next = static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
    const std::size_t prev = next - 1;
    // A stepped channel holds the earlier key until the next one is reached.
    if (c.step) return c.values[prev];
    const float span = t[next] - t[prev];
    const float f = span > 0 ? (time - t[prev]) / span : 0;
    if (c.path == ModelChannel::Path::Rotation) {
        const Vec4& a = c.values[prev];
        const Vec4& b = c.values[next];
        // Rotations are blended along the arc with slerp, since mixing the four numbers one by one
        // would not turn at an even speed.
        const Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), f);
        return {q.x, q.y, q.z, q.w};
    }
    return glm::mix(c.values[prev], c.values[next], f);
}

}  // namespace

// Gives the first match in file order, or -1. Names need not be unique, so a later node with the
// same name is not found this way.
int Model::findNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this model's clip list, so it is good just as long as the model lives and
// its clips are not changed.
const ModelClip* Model::findClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Read from right to left: scale first, then rotation, then translation, the order glTF defines
// for a node.
Mat4 Model::localMatrix(const ModelNode& node) {
    return glm::translate(Mat4(1), node.translation) * glm::mat4_cast(node.rotation) *
           glm::scale(Mat4(1), node.scale);
}

// Gives one model-space matrix per node, in the order of nodes. Without a clip it reads the rest
// values directly; with one it works on a copy, so the model itself stays unchanged and can be
// shared.
std::vector<Mat4> Model::globalPose(const ModelClip* clip, float time) const {
    std::vector<ModelNode> posed;
    const std::vector<ModelNode>* source = &nodes;
    if (clip) {
        posed = nodes;
        // Each channel replaces a single part of its node; parts without a channel keep their rest
        // value.
        for (const auto& c : clip->channels) {
            ModelNode& n = posed[static_cast<std::size_t>(c.node)];
            const Vec4 v = sample(c, time);
            if (c.path == ModelChannel::Path::Rotation) n.rotation = glm::normalize(Quat(v.w, v.x, v.y, v.z));
            else if (c.path == ModelChannel::Path::Scale) n.scale = Vec3(v);
            else n.translation = Vec3(v);
        }
        source = &posed;
    }
    std::vector<Mat4> global(nodes.size(), Mat4(1));
    // A std::function is used because the lambda has to call itself. A parent's matrix is finished
    // before its children need it, and the recursion ends because conversion refused loops.
    std::function<void(int, const Mat4&)> walk = [&](int i, const Mat4& parent) {
        const auto& n = (*source)[static_cast<std::size_t>(i)];
        global[static_cast<std::size_t>(i)] = parent * localMatrix(n);
        for (int c : n.children) walk(c, global[static_cast<std::size_t>(i)]);
    };
    for (int r : roots) walk(r, Mat4(1));
    return global;
}

// Reads path into out, replacing whatever it held. On failure error says why, and after a failed
// conversion out is empty again, so no half-read model is left behind.
bool loadModel(const std::string& path, Model& out, std::string& error) {
    out = Model{};
    out.file = path;
    std::error_code ec;
    // The overload with an error code reports an unreadable path as false instead of throwing.
    if (!fs::is_regular_file(path, ec)) {
        error = fmt::format("{}: no such model file", path);
        return false;
    }
    tinygltf::TinyGLTF gltf;
    tinygltf::Model src;
    std::string err, warn;
    if (!gltf.LoadBinaryFromFile(&src, &err, &warn, path)) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // The parser may fail with just a warning to show, so that text is used when the error is
        // empty.
        error = fmt::format("{}: not a glTF binary model: {}", path, err.empty() ? warn : err);
        return false;
    }
    if (!convert(src, out, error)) {
        out = Model{};
        return false;
    }
    // The rest pose needs the finished nodes and roots, so it is computed last.
    out.rest = out.globalPose();
    return true;
}

namespace {

// Models read so far, by file; a file rewritten since is read again.
struct CachedModel {
    fs::file_time_type stamp;
    std::uintmax_t size = 0;
    std::shared_ptr<const Model> model;
    std::string error;
};
// The lock guards byPath; both the reset below and cachedModel hold it while they touch the map.
struct ModelCache {
    std::mutex lock;
    std::map<std::string, CachedModel> byPath;
};
ModelCache& modelCache() {
    static ModelCache c;
    return c;
}
// Clearing drops the cache's own references; code still holding a shared_ptr keeps its model.
HB_WORLD_RESET("models", [] {
    ModelCache& c = modelCache();
    std::lock_guard guard(c.lock);
    c.byPath.clear();
});

}  // namespace

// Returns the model for path, loading it when there is no entry or when the file's time or size
// has changed. error is overwritten on every call: with the stored message after a failure, with
// an empty text after a success.
std::shared_ptr<const Model> cachedModel(const std::string& path, std::string& error) {
    using Entry = CachedModel;
    auto& lock = modelCache().lock;
    auto& cache = modelCache().byPath;
    std::error_code ec;
    const auto stamp = fs::last_write_time(path, ec);
    const auto size = ec ? 0 : fs::file_size(path, ec);
    // Held through the load, so two threads asking for the same file read it once; a request for
    // another file waits as well.
    std::lock_guard guard(lock);
    auto it = cache.find(path);
    if (it == cache.end() || it->second.stamp != stamp || it->second.size != size) {
        // Failures are stored too, with their message and no model, so a broken file is not parsed
        // on every request. Rewriting it changes the stamp or the size and causes another try.
        Entry e{stamp, size, nullptr, {}};
        auto model = std::make_shared<Model>();
        if (loadModel(path, *model, e.error)) e.model = std::move(model);
        // Replaces a stale entry in place; holders of the older model keep theirs.
        it = cache.insert_or_assign(path, std::move(e)).first;
    }
    error = it->second.error;
    return it->second.model;
}

}  // namespace hb::engine
