// Scenes and prefabs that dress their objects with models: a renderer names a model file and
// the node it draws; a model that cannot be read, or a node it does not have, refuses the
// scene with the scene file, the object, the model file and the node named, in the scene
// checks too. And every model the committed scenes and prefabs name is there with its nodes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/model/Model.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "support/GltfFixture.h"

using namespace hb;
using hb::test::GltfFixture;
namespace fs = std::filesystem;

namespace {

// A coach with a body and a front-left wheel under it.
std::string coachModel(const std::string& name) {
    GltfFixture f;
    const int box = f.mesh("Box", {GltfFixture::box({-1, 0, -4}, {1, 2, 4})});
    const int body = f.node("Body", {0, 0.5f, 0}, box);
    f.node("Wheel_FL", {0.9f, -0.1f, 3}, box, body);
    return f.write(name);
}

std::string sceneWith(const std::string& model, const std::string& node) {
    return fmt::format(R"({{"name": "level", "objects": [{{"name": "Coach", "components": [
        {{"type": "MeshRenderer", "model": "{}", "node": "{}"}}]}}]}})",
                       model, node);
}

TEST(ModelScenes, ARendererNamesItsModelAndNodeOrTheSceneIsRefused) {
    const std::string good = coachModel("scene_coach.glb");
    const std::string broken = GltfFixture::file("scene_broken.glb");
    std::ofstream(broken, std::ios::binary) << "glTF but not really";
    struct Case {
        const char* what;
        std::string model, node;
        std::vector<std::string> mentions;  // empty: loads
    };
    const std::vector<Case> cases = {
        {"the whole model", good, "", {}},
        {"a node under another", good, "Wheel_FL", {}},
        {"a node it lacks", good, "Wheel_RR", {"Coach", "MeshRenderer.node", good, "\"Wheel_RR\""}},
        {"a broken file", broken, "Body", {"Coach", "MeshRenderer.model", broken, "not a glTF binary model"}},
        {"no file", GltfFixture::file("nowhere.glb"), "", {"MeshRenderer.model", "nowhere.glb", "no such model file"}},
        {"a node without a model", "", "Body", {"MeshRenderer.node", "names no model"}},
    };
    for (const Case& c : cases) {
        engine::World world;
        auto result = engine::SceneLoader::loadText(world, sceneWith(c.model, c.node), "level.json");
        if (c.mentions.empty()) {
            EXPECT_TRUE(result.ok()) << c.what << ": " << (result.ok() ? "" : result.errors[0]);
        } else {
            ASSERT_EQ(result.errors.size(), 1u) << c.what;
            EXPECT_NE(result.errors[0].find("level.json"), std::string::npos) << result.errors[0];
            for (const auto& m : c.mentions)
                EXPECT_NE(result.errors[0].find(m), std::string::npos) << c.what << ": " << result.errors[0];
        }
        world.discard(result.roots);
    }
}

TEST(ModelScenes, TheSceneChecksFindAPrefabsMissingNodeInsideTheAssetsFolder) {
    // An assets folder of its own: a model, a prefab naming two of its nodes, a scene using it.
    const fs::path root = fs::path(GltfFixture::folder()) / "assets";
    fs::create_directories(root / "models" / "coaches");
    fs::create_directories(root / "prefabs");
    fs::create_directories(root / "scenes");
    fs::copy_file(coachModel("prefab_coach.glb"), root / "models" / "coaches" / "p1.glb",
                  fs::copy_options::overwrite_existing);
    std::ofstream(root / "prefabs" / "coach.json") << R"({"object": {"name": "p1", "components": [
        {"type": "MeshRenderer", "model": "models/coaches/p1.glb", "node": "Body"}],
        "children": [{"name": "Wheels", "children": [{"name": "W0L", "components": [
            {"type": "MeshRenderer", "model": "models/coaches/p1.glb", "node": "Wheel_FL"}]}]},
          {"name": "Door", "components": [
            {"type": "MeshRenderer", "model": "models/coaches/p1.glb", "node": "Door"}]}]}})";
    std::ofstream(root / "scenes" / "build.json") << R"({"scenes": [{"name": "level", "file": "level.json"}]})";
    std::ofstream(root / "scenes" / "level.json")
        << R"({"name": "level", "objects": [{"name": "Coach", "prefab": "prefabs/coach.json"}]})";
    const auto faults = engine::SceneLoader::checkAll(root.string());
    ASSERT_EQ(faults.size(), 1u);
    // Damage inside a prefab is the prefab file's, at the object's path inside it.
    EXPECT_NE(faults[0].find("prefabs/coach.json: p1/Door"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("models/coaches/p1.glb"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("has no node \"Door\""), std::string::npos) << faults[0];
}

TEST(CommittedModels, EveryModelTheScenesAndPrefabsNameHasTheNodesTheyAttachTo) {
    const std::string assets = std::string(HAULBAY_SOURCE_DIR) + "/assets";
    // Every scene of the build list and every prefab file, each built in a world of its own.
    std::vector<std::string> prefabs;
    for (const auto& e : fs::recursive_directory_iterator(assets + "/prefabs"))
        if (e.path().extension() == ".json") prefabs.push_back(fs::relative(e.path(), assets).string());
    std::string listError;
    const auto scenes = engine::SceneLoader::readBuildList(assets + "/scenes/build.json", listError);
    ASSERT_TRUE(listError.empty()) << listError;
    int named = 0;
    auto checkWorld = [&](engine::World& world, const std::string& source) {
        for (auto* r : findObjectsOfType<MeshRenderer>(true)) {
            if (r->model.empty()) continue;
            ++named;
            std::string error;
            auto model = engine::cachedModel(engine::modelFile(assets, r->model), error);
            ASSERT_TRUE(model) << source << ": " << r->gameObject().path() << ": " << error;
            if (!r->node.empty())
                EXPECT_GE(model->findNode(r->node), 0)
                    << source << ": " << r->gameObject().path() << ": " << r->model << " has no node " << r->node;
        }
        (void)world;
    };
    for (const auto& scene : scenes) {
        engine::World world;
        auto result = engine::SceneLoader::loadFile(world, assets + "/scenes/" + scene.file);
        ASSERT_TRUE(result.ok()) << result.errors[0];
        checkWorld(world, scene.file);
    }
    for (const auto& prefab : prefabs) {
        engine::World world;
        std::vector<std::string> errors;
        engine::SceneLoader::instantiatePrefab(world, prefab, errors);
        ASSERT_TRUE(errors.empty()) << errors[0];
        checkWorld(world, prefab);
    }
    // And every committed model reads, named by a scene yet or not.
    int files = 0;
    if (fs::exists(assets + "/models"))
        for (const auto& e : fs::recursive_directory_iterator(assets + "/models")) {
            if (e.path().extension() != ".glb") continue;
            ++files;
            std::string error;
            EXPECT_TRUE(engine::cachedModel(e.path().string(), error)) << error;
        }
    RecordProperty("renderersNamingModels", named);
    RecordProperty("modelFiles", files);
}

}  // namespace
