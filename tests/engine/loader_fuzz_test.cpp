// The game's own files with one value after another turned into something wrong (another JSON
// type, a number past any field, deep nesting): the loaders answer with messages, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/audio/Recipe.h"
#include "engine/audio/Synth.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Each test parses a committed asset once, has mutate() spoil a fresh copy of it every round, and
// hands the text to the scene loader or the sound recipe parser. A spoiled copy may still be
// valid, so no test demands an error; they check what an error says when there is one. Seeds are
// fixed, but the rounds share one generator, so repeating a failing round means running those
// before it too.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every value in the document, the document itself included.
std::vector<json*> everyValue(json& doc) {
    // The list grows while it is walked, parents before children, so the loop goes by index:
    // push_back may move the storage and would break an iterator. {"a": [1, 2]} gives four
    // entries: the object, the array, 1 and 2.
    std::vector<json*> out{&doc};
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i]->is_structured())
            for (auto& inner : *out[i]) out.push_back(&inner);
    return out;
}

json wrongValue(std::mt19937& rng) {
    static const char* kinds[] = {"5", "-1", "0", "null", "true", "\"x\"", "[]", "{}", "[1, 2]", "1e300",
                                  "-1e300", "99999999999", "18446744073709551615", "2.5", "{\"name\": 3}",
                                  "[{}]", "[null]"};
    // Both ends are included, so with 17 kinds the pick runs from 0 to 17, and 17 stands for the
    // extra case of arrays nested 200 deep.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kinds));
    const std::size_t k = pick(rng);
    if (k == std::size(kinds)) return json::parse(std::string(200, '[') + std::string(200, ']'));
    return json::parse(kinds[k]);
}

// Changes one to three values of `original` at random, the same way for the same seed.
std::string mutate(const json& original, std::mt19937& rng) {
    json doc = original;
    std::uniform_int_distribution<int> howMany(1, 3);
    for (int n = howMany(rng); n > 0; --n) {
        // Gathered again for each change, because overwriting an object or array frees the values
        // inside it and leaves old pointers dangling. A later change may land inside an earlier
        // one or replace it.
        auto values = everyValue(doc);
        // Starts at 1 to leave the document itself in place. That needs at least one inner value,
        // which holds from round to round because a change replaces a value and never removes it.
        std::uniform_int_distribution<std::size_t> at(1, values.size() - 1);
        *values[at(rng)] = wrongValue(rng);
    }
    return doc.dump();
}

TEST(LoaderFuzz, ABrokenSceneIsRefusedWithMessagesNamingItsFile) {
    const json consent = json::parse(readFile(std::string(HAULBAY_SOURCE_DIR) + "/assets/scenes/consent.json"));
    std::mt19937 rng(20261224);
    for (int round = 0; round < 1000; ++round) {
        const std::string text = mutate(consent, rng);
        hb::engine::World world;
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
        auto result = hb::engine::SceneLoader::loadText(world, text, "consent.json");
        // rfind with position 0 matches only at the start, so the file name must lead the message.
        for (const auto& e : result.errors) ASSERT_EQ(e.rfind("consent.json: ", 0), 0u) << e << "\nround " << round;
        world.discard(result.roots);
    }
}

TEST(LoaderFuzz, ABrokenPrefabIsReportedAgainstThePrefab) {
    const std::string assets = std::string(HAULBAY_SOURCE_DIR) + "/assets";
    const json truck = json::parse(readFile(assets + "/prefabs/vehicles/p1.json"));
    const std::string root = ::testing::TempDir() + "/loader_fuzz_prefab";
    fs::create_directories(root + "/prefabs");
    const std::string prefab = root + "/prefabs/p.json";
    std::mt19937 rng(1224);
    for (int round = 0; round < 300; ++round) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the loader opens it.
        std::ofstream(prefab) << mutate(truck, rng);
        hb::engine::World world;
        world.setAssetRoot(root);
        auto result = hb::engine::SceneLoader::loadText(
            world, R"({"objects": [{"name": "Truck", "prefab": "prefabs/p.json", "active": false}]})", "scene.json");
        for (const auto& e : result.errors)
            ASSERT_TRUE(e.rfind(prefab + ": ", 0) == 0 || e.rfind("scene.json: ", 0) == 0) << e << "\nround " << round;
        world.discard(result.roots);
    }
    // A failed ASSERT returns before this and leaves the last prefab on disk to look at.
    fs::remove_all(root);
}

TEST(LoaderFuzz, ABrokenSoundRecipeNamesAFieldOrPlays) {
    const std::string sounds = std::string(HAULBAY_SOURCE_DIR) + "/assets/sounds/";
    std::mt19937 rng(7);
    for (const char* name : {"engineLoop", "levelComplete", "horn", "fireworks"}) {
        const json recipe = json::parse(readFile(sounds + name + ".json"));
        for (int round = 0; round < 150; ++round) {
            const std::string text = mutate(recipe, rng);
            auto parsed = hb::engine::audio::parseRecipe(text);
            if (parsed.error) {
                EXPECT_FALSE(parsed.error->field.empty()) << text;
                continue;
            }
            // What passes the checks is a sound that can be made.
            const auto samples = hb::engine::audio::synthesise(parsed.recipe);
            EXPECT_FALSE(samples.empty()) << text;
        }
    }
}

}  // namespace
