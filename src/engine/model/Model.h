#pragma once
// A model read from a glTF 2.0 binary file (.glb) made by the art pipeline: its node hierarchy,
// meshes, materials, textures, skins and animation clips, on the CPU side (the headless build
// and the scene checks read models without a graphics card).
//
// glTF is right-handed with the model's front along +Z and its left along +X; the game is
// left-handed with +X to the right. The loader turns everything round once (x is negated in
// positions, normals, translations, rotations and bind matrices, and triangles are wound the
// game's way), so a node on the model's left stays on its left and nothing else needs to know.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "platform/Math.h"

namespace hb::engine {

// The most bones one skinned mesh may have (the skinned programs hold this many matrices).
constexpr int kMaxBones = 24;

struct ModelTexture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, 4 bytes a pixel
};

struct ModelMaterial {
    std::string name;
    Vec4 baseColor{1, 1, 1, 1};
    int texture = -1;  // index into textures, -1 for none
    Vec3 emissive{0, 0, 0};
    bool blend = false;  // see-through (glass)
};

struct ModelPrimitive {
    MeshData mesh;  // with skin weights when its node is skinned
    int material = -1;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 translation{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    int skin = -1;
};

struct ModelSkin {
    std::vector<int> joints;        // node indices
    std::vector<Mat4> inverseBind;  // one per joint
};

struct ModelChannel {
    enum class Path { Translation, Rotation, Scale };
    int node = -1;
    Path path = Path::Translation;
    bool step = false;
    std::vector<float> times;
    std::vector<Vec4> values;  // xyz for translation and scale, xyzw for rotation
};

struct ModelClip {
    std::string name;
    float duration = 0;
    std::vector<ModelChannel> channels;
};

struct Model {
    std::string file;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // nodes without a parent, in file order
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelSkin> skins;
    std::vector<ModelClip> clips;
    std::vector<Mat4> rest;  // globalPose() at rest, worked out once on loading

    // The first node of that name, or -1.
    int findNode(const std::string& name) const;
    const ModelClip* findClip(const std::string& name) const;
    // Every node's matrix in model space: at rest (clip null), or posed by `clip` at `time`
    // seconds (clamped to the clip).
    std::vector<Mat4> globalPose(const ModelClip* clip = nullptr, float time = 0) const;
    // The node's own matrix relative to its parent.
    static Mat4 localMatrix(const ModelNode& node);
};

// Reads a .glb file; false with `error` naming the file and what is wrong.
bool loadModel(const std::string& path, Model& out, std::string& error);

// Where a renderer's `model` lives: beside the assets folder, or as given when absolute.
inline std::string modelFile(const std::string& assetRoot, const std::string& model) {
    return !model.empty() && model[0] == '/' ? model : assetRoot + "/" + model;
}

// The model in that file, read once and kept (a changed file is read again); null with `error`
// when it cannot be read.
std::shared_ptr<const Model> cachedModel(const std::string& path, std::string& error);

}  // namespace hb::engine
