/*
 * Builds a tinygltf model in memory and saves it as one .glb. Vertex, index, skin and key-frame
 * data all pass through one private helper, which appends the bytes to a single shared buffer and
 * describes them with a view and an accessor. Methods that add something return its index, and
 * later calls take such indices, so the natural order is textures, materials, meshes, nodes, then
 * skins and clips. A node's parent and a skin's mesh node are looked up at once and must already
 * exist.
 */
#pragma once
// Small glTF binary models written from the tests with tinygltf's writer, into the test's own
// temporary folder: the loader, the scene checks and the renderer are tried on files made here
// rather than on the art pipeline's output. Coordinates are glTF's (right-handed, +Y up, the
// model's front along +Z and its left along +X); rotations are given as x, y, z, w.
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace hb::test {

class GltfFixture {
public:
    GltfFixture() {
        m.asset.version = "2.0";
        m.asset.generator = "haulbay tests";
        // The accessor helper writes into buffer 0 and root nodes are listed in scene 0, both
        // without a check, so the two must exist from the start.
        m.buffers.emplace_back();
        m.scenes.emplace_back();
        m.defaultScene = 0;
    }

    // A folder of the test's own (made once per process), and a file name in it.
    static std::string folder() {
        // The lambda runs on the first call only; the process id in the name keeps test programs
        // running side by side apart.
        static const std::string dir = [] {
            const auto d = std::filesystem::temp_directory_path() / ("haulbay_models_" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            return d.string();
        }();
        return dir;
    }
    static std::string file(const std::string& name) { return folder() + "/" + name; }

    // Floats of one element type (TINYGLTF_TYPE_VEC3, …) as an accessor.
    int floats(const std::vector<float>& data, int type) {
        // The length of data must be a multiple of n: six floats as VEC3 give n = 3 and a count of
        // 2.
        const int n = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
        return accessor(data.data(), data.size() * sizeof(float), data.size() / static_cast<std::size_t>(n),
                        TINYGLTF_COMPONENT_TYPE_FLOAT, type);
    }
    int indices(const std::vector<std::uint32_t>& data) {
        return accessor(data.data(), data.size() * 4, data.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                        TINYGLTF_TYPE_SCALAR);
    }
    // Four joint numbers per vertex, so eight values make a count of 2 in 16 bytes.
    int joints(const std::vector<std::uint16_t>& data) {
        return accessor(data.data(), data.size() * 2, data.size() / 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                        TINYGLTF_TYPE_VEC4);
    }

    // One primitive of a mesh, as flat arrays: three floats per vertex for positions, normals and
    // colors, two for uvs, four for weights and joints. Indices count from the part's own first
    // vertex, and material -1 means none.
    struct Part {
        std::vector<float> positions, normals, colors, uvs, weights;
        std::vector<std::uint16_t> joints;
        std::vector<std::uint32_t> indices;
        int material = -1;
    };
    // Each part gets accessors of its own. Positions and indices are always written, while an
    // empty optional array leaves its attribute out.
    int mesh(const std::string& name, const std::vector<Part>& parts) {
        tinygltf::Mesh mesh;
        mesh.name = name;
        for (const Part& p : parts) {
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            prim.attributes["POSITION"] = floats(p.positions, TINYGLTF_TYPE_VEC3);
            if (!p.normals.empty()) prim.attributes["NORMAL"] = floats(p.normals, TINYGLTF_TYPE_VEC3);
            if (!p.colors.empty()) prim.attributes["COLOR_0"] = floats(p.colors, TINYGLTF_TYPE_VEC3);
            if (!p.uvs.empty()) prim.attributes["TEXCOORD_0"] = floats(p.uvs, TINYGLTF_TYPE_VEC2);
            if (!p.joints.empty()) {
                prim.attributes["JOINTS_0"] = joints(p.joints);
                // Weights follow the joints: without joints they are ignored, and with them there
                // must be four per vertex.
                prim.attributes["WEIGHTS_0"] = floats(p.weights, TINYGLTF_TYPE_VEC4);
            }
            prim.indices = indices(p.indices);
            prim.material = p.material;
            mesh.primitives.push_back(prim);
        }
        m.meshes.push_back(mesh);
        return static_cast<int>(m.meshes.size() - 1);
    }

    // An axis-aligned box from `low` to `high`, wound glTF's way (counter-clockwise from outside).
    static Part box(std::array<float, 3> low, std::array<float, 3> high, int material = -1) {
        Part p;
        p.material = material;
        // Six faces of four vertices each, 24 in all with 36 indices: a corner is repeated for
        // each face it touches because the normals differ.
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                const float sign = side ? 1.0f : -1.0f;
                // The other two axes in cyclic order, which keeps u x v on +axis: axis 1 gives u =
                // 2 and v = 0.
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                // The number of vertices already in the part, where this face's indices start: 8
                // for the third face, after 24 floats.
                const auto base = static_cast<std::uint32_t>(p.positions.size() / 3);
                const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (const auto& c : corners) {
                    float q[3];
                    q[axis] = side ? high[static_cast<std::size_t>(axis)] : low[static_cast<std::size_t>(axis)];
                    q[u] = c[0] ? high[static_cast<std::size_t>(u)] : low[static_cast<std::size_t>(u)];
                    q[v] = c[1] ? high[static_cast<std::size_t>(v)] : low[static_cast<std::size_t>(v)];
                    p.positions.insert(p.positions.end(), {q[0], q[1], q[2]});
                    float n[3] = {0, 0, 0};
                    n[axis] = sign;
                    p.normals.insert(p.normals.end(), {n[0], n[1], n[2]});
                    // Texture coordinates in glTF run downward from the top left, so the corner
                    // low in v gets 1.
                    p.uvs.insert(p.uvs.end(), {c[0], 1 - c[1]});
                }
                // u x v points along +axis: counter-clockwise seen from +axis.
                if (side)
                    p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                else
                    p.indices.insert(p.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
        return p;
    }

    // With parent -1 the node becomes a root of the scene; otherwise it is added to the children
    // of a node made earlier.
    int node(const std::string& name, std::array<float, 3> translation = {0, 0, 0}, int mesh = -1, int parent = -1,
             std::array<float, 4> rotation = {0, 0, 0, 1}, std::array<float, 3> scale = {1, 1, 1}) {
        tinygltf::Node n;
        n.name = name;
        n.translation = {translation[0], translation[1], translation[2]};
        // An identity rotation or unit scale stays an empty vector, so the node carries no such
        // property.
        if (rotation != std::array<float, 4>{0, 0, 0, 1}) n.rotation = {rotation[0], rotation[1], rotation[2], rotation[3]};
        if (scale != std::array<float, 3>{1, 1, 1}) n.scale = {scale[0], scale[1], scale[2]};
        n.mesh = mesh;
        m.nodes.push_back(n);
        const int index = static_cast<int>(m.nodes.size() - 1);
        if (parent >= 0) m.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        else m.scenes[0].nodes.push_back(index);
        return index;
    }

    int material(const std::string& name, std::array<float, 4> base, std::array<float, 3> emissive = {0, 0, 0},
                 bool blend = false, int texture = -1) {
        tinygltf::Material mat;
        mat.name = name;
        mat.pbrMetallicRoughness.baseColorFactor = {base[0], base[1], base[2], base[3]};
        mat.emissiveFactor = {emissive[0], emissive[1], emissive[2]};
        if (blend) mat.alphaMode = "BLEND";
        mat.pbrMetallicRoughness.baseColorTexture.index = texture;
        m.materials.push_back(mat);
        return static_cast<int>(m.materials.size() - 1);
    }

    // A texture of RGBA rows, top row first.
    int texture(int width, int height, const std::vector<std::uint8_t>& rgba) {
        // Four channels of 8 bits, so rgba must hold width * height * 4 bytes: 16 for a 2 x 2
        // image.
        tinygltf::Image image;
        image.width = width;
        image.height = height;
        image.component = 4;
        image.bits = 8;
        image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        image.image = rgba;
        image.mimeType = "image/png";
        m.images.push_back(image);
        tinygltf::Texture t;
        t.source = static_cast<int>(m.images.size() - 1);
        m.textures.push_back(t);
        return static_cast<int>(m.textures.size() - 1);
    }

    // Takes 16 floats of inverseBind per joint, column by column, in the order of jointNodes: two
    // joints need 32.
    int skin(const std::vector<int>& jointNodes, const std::vector<float>& inverseBind, int meshNode) {
        tinygltf::Skin s;
        s.name = "Rig";
        s.joints = jointNodes;
        s.inverseBindMatrices = floats(inverseBind, TINYGLTF_TYPE_MAT4);
        m.skins.push_back(s);
        const int index = static_cast<int>(m.skins.size() - 1);
        m.nodes[static_cast<std::size_t>(meshNode)].skin = index;
        return index;
    }

    // One clip moving one node: `path` "translation", "rotation" or "scale".
    void clip(const std::string& name, int node, const std::string& path, const std::vector<float>& times,
              const std::vector<float>& values, const std::string& interpolation = "LINEAR") {
        tinygltf::Animation* a = nullptr;
        // Calls with the same name add to one animation, so a clip that moves two nodes takes two
        // calls.
        for (auto& existing : m.animations)
            if (existing.name == name) a = &existing;
        if (!a) {
            m.animations.emplace_back().name = name;
            a = &m.animations.back();
        }
        tinygltf::AnimationSampler s;
        s.input = floats(times, TINYGLTF_TYPE_SCALAR);
        // Two keys need eight floats for a rotation and six for a translation or scale;
        // CUBICSPLINE needs three times as many, for the tangents around each value.
        s.output = floats(values, path == "rotation" ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
        s.interpolation = interpolation;
        a->samplers.push_back(s);
        tinygltf::AnimationChannel c;
        // Sampler numbers are local to the animation, so the second call for a clip refers to
        // sampler 1.
        c.sampler = static_cast<int>(a->samplers.size() - 1);
        c.target_node = node;
        c.target_path = path;
        a->channels.push_back(c);
    }

    // Writes the model as .glb and returns its path.
    std::string write(const std::string& name) {
        const std::string path = file(name);
        tinygltf::TinyGLTF writer;
        // The flags embed images and buffers, skip pretty printing and choose the binary form,
        // leaving one self-contained file. A failed write returns an empty path.
        if (!writer.WriteGltfSceneToFile(&m, path, true, true, false, true)) return {};
        return path;
    }

    // Open to the tests for changes the methods don't offer; removing or reordering entries would
    // break the indices already handed out.
    tinygltf::Model m;

private:
    int accessor(const void* data, std::size_t bytes, std::size_t count, int componentType, int type) {
        // Padding comes before the offset is taken, so each view starts on a multiple of four: a
        // buffer of 6 bytes grows to 8 first.
        auto& buffer = m.buffers[0].data;
        while (buffer.size() % 4) buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        buffer.resize(buffer.size() + bytes);
        // The target address is taken after the resize, which may move the storage; an empty
        // vector's data may be null and is not copied.
        if (bytes) std::memcpy(buffer.data() + view.byteOffset, data, bytes);
        m.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        // Key times need their bounds in glTF: 0, 0.5 and 1 give 0 and 1. The count check keeps an
        // empty range from being dereferenced.
        if (type == TINYGLTF_TYPE_SCALAR && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT && count) {
            const auto* f = static_cast<const float*>(data);
            a.minValues = {*std::min_element(f, f + count)};
            a.maxValues = {*std::max_element(f, f + count)};
        }
        m.accessors.push_back(a);
        return static_cast<int>(m.accessors.size() - 1);
    }
};

}  // namespace hb::test
