// Models from the art pipeline as the engine reads them: glTF's right-handed frame turned into
// the game's so that the model's left stays its left and its faces stay outward; the node tree,
// materials, textures, vertex colours, skins and clips as written; and every broken file
// refused with the file and the fault named.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/model/Model.h"
#include "support/GltfFixture.h"

using hb::Mat4;
using hb::Quat;
using hb::Vec3;
using hb::engine::Model;
using hb::test::GltfFixture;

namespace {

// A coach-like model, lopsided on purpose: a lamp and a wheel on its left front (glTF +X, +Z),
// a door turned a quarter round toward its left.
std::string lopsidedCoach(const std::string& name) {
    GltfFixture f;
    const int paint = f.material("Paint", {0.8f, 0.2f, 0.1f, 1});
    const int body = f.mesh("BodyMesh", {GltfFixture::box({-1, 0, -4}, {1, 2, 4}, paint)});
    const int small = f.mesh("Small", {GltfFixture::box({-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f})});
    const int root = f.node("Coach");
    const int b = f.node("Body", {0, 0.5f, 0}, body, root);
    f.node("Lamp_L", {0.8f, 1, 4}, small, root);
    f.node("Wheel_FL", {0.9f, -0.1f, 3}, small, b);
    const float s = std::sin(glm::radians(45.0f)), c = std::cos(glm::radians(45.0f));
    f.node("Door", {1, 0.5f, 3}, small, root, {0, s, 0, c});
    return f.write(name);
}

Vec3 origin(const Mat4& m) { return Vec3(m[3]); }

TEST(ModelFrame, TheModelsLeftFrontStaysItsLeftFrontAndFacesPointOut) {
    Model model;
    std::string error;
    ASSERT_TRUE(hb::engine::loadModel(lopsidedCoach("lopsided.glb"), model, error)) << error;
    const auto& pose = model.rest;
    // The game's +X is the right: the left lamp and wheel come out at negative x, still in front.
    const Vec3 lamp = origin(pose[static_cast<std::size_t>(model.findNode("Lamp_L"))]);
    EXPECT_NEAR(lamp.x, -0.8f, 1e-5f);
    EXPECT_NEAR(lamp.z, 4, 1e-5f);
    const Vec3 wheel = origin(pose[static_cast<std::size_t>(model.findNode("Wheel_FL"))]);
    EXPECT_NEAR(wheel.x, -0.9f, 1e-5f);
    EXPECT_NEAR(wheel.y, 0.4f, 1e-5f);  // below its parent, the body, raised half a metre
    EXPECT_NEAR(wheel.z, 3, 1e-5f);
    // The door turned toward the model's left looks along the game's -X.
    const Mat4& door = pose[static_cast<std::size_t>(model.findNode("Door"))];
    const Vec3 facing = glm::mat3(door) * Vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, -1, 1e-5f);
    EXPECT_NEAR(facing.z, 0, 1e-5f);
    // Every triangle winds clockwise seen from outside, as the game's meshes do: the cross
    // product of its edges points along the vertex normals, away from the middle.
    const auto& mesh = model.meshes[0].primitives[0].mesh;
    ASSERT_EQ(mesh.indices.size(), 36u);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal), 0) << "triangle " << t / 3;
        EXPECT_GT(glm::dot(a.normal, a.position - Vec3(0, 1, 0)), 0) << "triangle " << t / 3;
    }
}

TEST(ModelContents, NodesMaterialsTexturesAndVertexColoursAreReadAsWritten) {
    GltfFixture f;
    // A 2 x 2 picture: red, green on top; blue, white below.
    const int picture = f.texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    const int signage = f.material("Sign", {1, 1, 1, 1}, {0, 0, 0}, false, picture);
    const int lamp = f.material("Lamp", {1, 0.9f, 0.6f, 1}, {2, 1.8f, 1.2f});
    const int glass = f.material("Glass", {0.5f, 0.7f, 0.9f, 0.35f}, {0, 0, 0}, true);
    GltfFixture::Part tinted = GltfFixture::box({0, 0, 0}, {1, 1, 1}, signage);
    tinted.colors.assign(tinted.positions.size(), 0.5f);
    const int mesh = f.mesh("Parts", {tinted, GltfFixture::box({0, 0, 0}, {1, 1, 1}, lamp),
                                      GltfFixture::box({0, 0, 0}, {1, 1, 1}, glass)});
    const int root = f.node("Shelter");
    f.node("Sign", {0, 2, 0}, mesh, root);
    f.node("Bench", {0, 0, 1}, -1, root);
    Model model;
    std::string error;
    ASSERT_TRUE(hb::engine::loadModel(f.write("contents.glb"), model, error)) << error;

    ASSERT_EQ(model.roots, std::vector<int>{0});
    EXPECT_EQ(model.nodes[0].name, "Shelter");
    EXPECT_EQ(model.nodes[0].children, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.nodes[static_cast<std::size_t>(model.findNode("Bench"))].parent, 0);
    EXPECT_EQ(model.findNode("Roof"), -1);

    ASSERT_EQ(model.materials.size(), 3u);
    EXPECT_EQ(model.materials[0].texture, 0);
    EXPECT_NEAR(model.materials[1].emissive.r, 2, 1e-5f);
    EXPECT_FALSE(model.materials[1].blend);
    EXPECT_TRUE(model.materials[2].blend);
    EXPECT_NEAR(model.materials[2].baseColor.a, 0.35f, 1e-5f);

    ASSERT_EQ(model.textures.size(), 1u);
    const auto& t = model.textures[0];
    ASSERT_EQ(t.width, 2);
    ASSERT_EQ(t.height, 2);
    const std::vector<std::uint8_t> rows(t.rgba.begin(), t.rgba.end());
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));

    const auto& parts = model.meshes[0].primitives;
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].material, 0);
    EXPECT_NEAR(parts[0].mesh.vertices[0].color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(parts[1].mesh.vertices[0].color.g, 1, 1e-5f);  // no colours: white
    // Texture coordinates travel unchanged (the picture's top row is v = 0).
    bool sawTop = false;
    for (const auto& v : parts[0].mesh.vertices) sawTop |= v.uv.y == 0;
    EXPECT_TRUE(sawTop);
}

// A two-bone arm: the upper bone at the origin, the lower one a metre up; the clip "wave" bends
// the lower bone a quarter round about glTF's +Z over one second, and "hold" steps.
std::string waving(const std::string& name) {
    GltfFixture f;
    GltfFixture::Part arm = GltfFixture::box({-0.1f, 0, -0.1f}, {0.1f, 2, 0.1f});
    const std::size_t n = arm.positions.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        const bool upper = arm.positions[i * 3 + 1] < 1;
        arm.joints.insert(arm.joints.end(), {static_cast<std::uint16_t>(upper ? 0 : 1), 0, 0, 0});
        arm.weights.insert(arm.weights.end(), {1, 0, 0, 0});
    }
    const int mesh = f.mesh("Arm", {arm});
    const int root = f.node("Person");
    const int shoulder = f.node("Shoulder", {0, 0, 0}, -1, root);
    const int elbow = f.node("Elbow", {0, 1, 0}, -1, shoulder);
    const int skinned = f.node("Body", {0, 0, 0}, mesh, root);
    // Inverse bind matrices, column by column: identity and one metre down.
    f.skin({shoulder, elbow}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,  //
                               1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},
           skinned);
    const float s = std::sin(glm::radians(45.0f)), c = std::cos(glm::radians(45.0f));
    f.clip("wave", elbow, "rotation", {0, 1}, {0, 0, 0, 1, 0, 0, s, c});
    f.clip("hold", elbow, "translation", {0, 1}, {0, 1, 0, 0, 3, 0}, "STEP");
    return f.write(name);
}

TEST(ModelClips, ClipsPoseTheBonesByTimeAndSkinsNameTheirJoints) {
    Model model;
    std::string error;
    ASSERT_TRUE(hb::engine::loadModel(waving("waving.glb"), model, error)) << error;
    ASSERT_EQ(model.skins.size(), 1u);
    EXPECT_EQ(model.skins[0].joints, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.nodes[3].skin, 0);
    const auto& skin = model.meshes[0].primitives[0].mesh.skin;
    ASSERT_EQ(skin.size(), model.meshes[0].primitives[0].mesh.vertices.size());

    const auto* wave = model.findClip("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->duration, 1);
    EXPECT_EQ(model.findClip("run"), nullptr);
    const int elbow = model.findNode("Elbow");
    // The top of the arm, a metre above the elbow, as the skin moves it.
    auto tip = [&](const std::vector<Mat4>& pose) {
        const Mat4 bone = pose[static_cast<std::size_t>(elbow)] * model.skins[0].inverseBind[1];
        return Vec3(bone * hb::Vec4(0, 2, 0, 1));
    };
    const Vec3 rest = tip(model.rest);
    EXPECT_NEAR(rest.y, 2, 1e-5f);
    // A quarter round about glTF's +Z swings the tip toward glTF's -X, the model's right:
    // the game's +X.
    const Vec3 bent = tip(model.globalPose(wave, 1));
    EXPECT_NEAR(bent.x, 1, 1e-4f);
    EXPECT_NEAR(bent.y, 1, 1e-4f);
    const Vec3 half = tip(model.globalPose(wave, 0.5f));
    EXPECT_NEAR(half.x, std::sin(glm::radians(45.0f)), 1e-4f);
    // Past its end a clip holds its last key; a stepped one jumps only at the key.
    EXPECT_NEAR(tip(model.globalPose(wave, 7)).x, 1, 1e-4f);
    const auto* hold = model.findClip("hold");
    ASSERT_NE(hold, nullptr);
    EXPECT_NEAR(origin(model.globalPose(hold, 0.99f)[static_cast<std::size_t>(elbow)]).y, 1, 1e-5f);
    EXPECT_NEAR(origin(model.globalPose(hold, 1)[static_cast<std::size_t>(elbow)]).y, 3, 1e-5f);
}

// Writes bytes as they are.
std::string rawFile(const std::string& name, const std::string& bytes) {
    const std::string path = GltfFixture::file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(ModelFaults, BrokenModelsAreRefusedWithTheFileAndTheFaultNamed) {
    std::string good;
    {
        std::ifstream in(lopsidedCoach("good.glb"), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::function<std::string()> make;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"no file", [] { return GltfFixture::file("missing.glb"); }, "no such model file"},
        {"not glTF", [] { return rawFile("text.glb", "hello, this is no model"); }, "not a glTF binary model"},
        {"cut short", [&] { return rawFile("short.glb", good.substr(0, good.size() / 2)); }, "not a glTF binary model"},
        {"index beyond the vertices",
         [] {
             GltfFixture f;
             GltfFixture::Part p = GltfFixture::box({0, 0, 0}, {1, 1, 1});
             p.indices[4] = 99;
             f.node("Box", {0, 0, 0}, f.mesh("Bad", {p}));
             return f.write("index.glb");
         },
         "index 99 beyond its 24 vertices"},
        {"an accessor longer than its buffer",
         [] {
             GltfFixture f;
             f.node("Box", {0, 0, 0}, f.mesh("Long", {GltfFixture::box({0, 0, 0}, {1, 1, 1})}));
             f.m.accessors[0].count = 100000;
             return f.write("long.glb");
         },
         "runs past the end of its buffer"},
        {"too many bones",
         [] {
             GltfFixture f;
             std::vector<int> joints;
             std::vector<float> binds;
             for (int i = 0; i < 25; ++i) {
                 joints.push_back(f.node("Bone" + std::to_string(i)));
                 binds.insert(binds.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
             }
             GltfFixture::Part p = GltfFixture::box({0, 0, 0}, {1, 1, 1});
             p.joints.assign(p.positions.size() / 3 * 4, 0);
             p.weights.assign(p.positions.size() / 3 * 4, 0.25f);
             f.skin(joints, binds, f.node("Skinned", {0, 0, 0}, f.mesh("M", {p})));
             return f.write("bones.glb");
         },
         "has 25 bones, at most 24"},
        {"a vertex on a bone the skin lacks",
         [] {
             GltfFixture f;
             GltfFixture::Part p = GltfFixture::box({0, 0, 0}, {1, 1, 1});
             p.joints.assign(p.positions.size() / 3 * 4, 3);
             p.weights.assign(p.positions.size() / 3 * 4, 0.25f);
             f.skin({f.node("Hip")}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                    f.node("Skinned", {0, 0, 0}, f.mesh("M", {p})));
             return f.write("joint.glb");
         },
         "names bone 3 of 1"},
    };
    for (const Case& c : cases) {
        const std::string path = c.make();
        ASSERT_FALSE(path.empty()) << c.what;
        Model model;
        std::string error;
        EXPECT_FALSE(hb::engine::loadModel(path, model, error)) << c.what;
        EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(model.nodes.empty()) << c.what;
    }
}

TEST(ModelCache, AFileIsReadOnceAndAgainWhenItChanges) {
    std::string error;
    const std::string path = lopsidedCoach("cached.glb");
    auto first = hb::engine::cachedModel(path, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(hb::engine::cachedModel(path, error), first);
    rawFile("cached.glb", "broken now, and of another length");
    EXPECT_FALSE(hb::engine::cachedModel(path, error));
    EXPECT_NE(error.find("not a glTF binary model"), std::string::npos) << error;
}

}  // namespace
