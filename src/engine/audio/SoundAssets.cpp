/*
 * Turns sound asset names into clips and mixers and keeps the results for reuse. Two loaders
 * registered at start-up hand a name to cachedLoad, which checks it, builds a path under assetRoot
 * and looks in the cache for that type. On a miss, loadClipFile parses and synthesises a recipe,
 * or loadMixerFile builds a group tree from JSON. A missing file or a bad mixer is logged and
 * gives nullptr, while a broken recipe is logged and becomes a silent clip.
 */
#include "engine/audio/SoundAssets.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/audio/Recipe.h"
#include "engine/audio/Synth.h"
#include "platform/AssetLoaders.h"
#include "platform/Log.h"
#include "platform/WorldResets.h"

namespace hb::engine::audio {

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Asset names come from scene files; keep them inside the asset folder.
bool safeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.find('\\') == std::string::npos;
}

// Clips and mixers are immutable once made, so each file is read once per world.
template <class T>
std::map<std::string, std::shared_ptr<T>>& soundCache() {
    // Each T has its own static map, so clips and mixers are stored and cleared separately.
    static std::map<std::string, std::shared_ptr<T>> cache;
    return cache;
}
HB_WORLD_RESET("sound assets", [] {
    soundCache<AudioClip>().clear();
    soundCache<AudioMixer>().clear();
});

// The full path is the cache key, so the same name under another world's asset root is another
// entry. A nullptr result is not stored, which means a missing file is tried and logged again on
// the next request; the silent clip of a broken recipe is stored like any other.
template <class T>
std::shared_ptr<Asset> cachedLoad(const std::string& folder, const std::string& name,
                                  std::shared_ptr<T> (*load)(const std::string&,
                                                             const std::string&)) {
    auto& cache = soundCache<T>();
    if (!safeName(name)) {
        Log::error("Bad sound asset name \"" + name + "\"");
        return nullptr;
    }
    std::string path = assetRoot() + "/" + folder + name + ".json";
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto made = load(path, name);
    if (made) cache[path] = made;
    return made;
}

// Initialising this constant is what registers the loaders; its value is not read, hence
// maybe_unused.
[[maybe_unused]] const bool registered = [] {
    registerAssetLoader("AudioClip", [](const std::string& name) {
        return cachedLoad<AudioClip>("sounds/", name, &loadClipFile);
    });
    registerAssetLoader("AudioMixer", [](const std::string& name) {
        return cachedLoad<AudioMixer>("sounds/mixers/", name, &loadMixerFile);
    });
    return true;
}();

}  // namespace

std::string assetRoot() {
    if (World* w = World::currentOrNull(); w && !w->assetRoot().empty()) return w->assetRoot();
    return std::string(HAULBAY_SOURCE_DIR) + "/assets";
}

std::shared_ptr<AudioClip> loadClipFile(const std::string& path, const std::string& name) {
    std::string text;
    if (!readFile(path, text)) {
        Log::error("Sound recipe not found: " + path);
        return nullptr;
    }
    ParsedRecipe parsed = parseRecipe(text);
    if (parsed.error) {
        const RecipeError& e = *parsed.error;
        std::string what = e.field == "(file)" ? "the file " + e.message
                                               : "field \"" + e.field + "\" " + e.message;
        Log::error("Bad sound recipe " + path + ": " + what + "; the clip is silent");
        const int rate = 22050;
        // Adding 0.5 before the cast rounds to the nearest sample: 1.5 s gives 33075 samples, and
        // a length that could not be read gives none.
        auto count = static_cast<std::size_t>(parsed.declaredLength * rate + 0.5f);
        return AudioClip::create(name, rate, std::vector<float>(count, 0.0f));
    }
    return AudioClip::create(name, parsed.recipe.frequency, synthesise(parsed.recipe));
}

std::shared_ptr<AudioMixer> loadMixerFile(const std::string& path, const std::string& name) {
    using json = nlohmann::json;
    std::string text;
    if (!readFile(path, text)) {
        Log::error("Mixer not found: " + path);
        return nullptr;
    }
    auto bad = [&](const std::string& what) {
        Log::error("Bad mixer " + path + ": " + what);
        return std::shared_ptr<AudioMixer>();
    };
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported like the other errors.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return bad("the file is not valid JSON");
    if (!root.is_object() || !root.contains("groups") || !root["groups"].is_array())
        return bad("field \"groups\" must be a list");

    auto mixer = std::make_shared<AudioMixer>();
    mixer->assetName = name;
    const json& groups = root["groups"];
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::string at = "groups[" + std::to_string(i) + "]";
        const json& g = groups[i];
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
            g["name"].get<std::string>().empty())
            return bad("field \"" + at + ".name\" must be a name");
        auto group = std::make_shared<AudioMixerGroup>();
        group->name = g["name"].get<std::string>();
        group->assetName = group->name;
        group->path = group->name;
        if (g.contains("volume")) {
            // The type test must come first, because get<double> throws on a value that is not a
            // number. Both ends, 0 and 4, are allowed.
            if (!g["volume"].is_number() || g["volume"].get<double>() < 0 ||
                g["volume"].get<double>() > 4)
                return bad("field \"" + at + ".volume\" must be a number from 0 to 4");
            group->volume = g["volume"].get<float>();
        }
        if (g.contains("parent")) {
            std::string parentName = g["parent"].is_string() ? g["parent"].get<std::string>() : "";
            // The search covers just the groups already finished, so a parent chain cannot loop
            // and the parent's path is complete: "Sfx" under "Master" becomes "Master/Sfx". The
            // raw pointer stays valid because the mixer's list holds the parent.
            for (auto& earlier : mixer->groups)
                if (earlier->name == parentName) group->parent = earlier.get();
            if (!group->parent)
                return bad("field \"" + at + ".parent\" names no group listed before it");
            group->path = group->parent->path + "/" + group->name;
        }
        // Unknown keys are refused so that a misspelt "volume" is reported instead of quietly
        // leaving the default.
        for (auto it = g.begin(); it != g.end(); ++it)
            if (it.key() != "name" && it.key() != "volume" && it.key() != "parent")
                return bad("field \"" + at + "." + it.key() + "\" is not a mixer field");
        mixer->groups.push_back(group);
    }
    // Reached once every group has passed, so a half-built mixer is not remembered.
    AudioMixer::remember(mixer);
    return mixer;
}

}  // namespace hb::engine::audio
