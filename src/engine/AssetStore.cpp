// Loads assets by type and name, once: sound clips through their registered loader, data
// assets (level tables and the like) from assets/data/<name>.json by their description.
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"
#include "engine/World.h"
#include "platform/AssetLoaders.h"
#include "platform/Log.h"
#include "platform/WorldResets.h"

namespace hb {

namespace {

// The map is a local static, so it is built on first use and does not depend on the initialisation
// order of other source files.
std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>>& cache() {
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> c;
    return c;
}
// Kept by type and name alone: a new world, perhaps on another asset folder, reads afresh.
HB_WORLD_RESET("loaded assets", [] { cache().clear(); });

// Gives a whole asset or null: an unreadable file, bad JSON, an unknown field or a refused value
// is logged, and the partly filled asset is dropped.
std::shared_ptr<Asset> loadDataAsset(const TypeInfo& info, const std::string& name) {
    const auto* world = engine::World::currentOrNull();
    // Without a world the folder is "assets", so the name "levels" is read from
    // assets/data/levels.json.
    const std::string root = world ? world->assetRoot() : std::string("assets");
    const std::string file = root + "/data/" + name + ".json";
    std::ifstream in(file);
    if (!in) {
        Log::error(fmt::format("{}: cannot read the {} asset \"{}\"", file, info.name, name));
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns exceptions off, so bad JSON comes back as a discarded value. The top level
    // must be an object, because its keys are the field names.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error(fmt::format("{}: bad JSON in the {} asset", file, info.name));
        return nullptr;
    }
    auto asset = info.makeAsset();
    asset->assetName = name;
    // Field addresses are worked out from this pointer, not from the Asset pointer.
    void* self = info.self(asset.get());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const FieldInfo* f = info.findField(it.key());
        if (!f) {
            Log::error(fmt::format("{}: {}.{}: unknown field", file, info.name, it.key()));
            return nullptr;
        }
        std::string err;
        // No resolver is passed, so an asset's object and component references can be null but
        // cannot name a scene object.
        if (!engine::assignJson(f->address(self), *f->type, it.value(), nullptr, err)) {
            Log::error(fmt::format("{}: {}.{}: {}", file, info.name, it.key(), err));
            return nullptr;
        }
    }
    return asset;
}

}  // namespace

// A failed load is not cached, so asking again tries again and logs again.
std::shared_ptr<Asset> loadAsset(const std::string& typeName, const std::string& name) {
    auto key = std::make_pair(typeName, name);
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
    std::shared_ptr<Asset> asset;
    // A registered loader takes precedence over a type description of the same name.
    if (const AssetLoader* loader = findAssetLoader(typeName)) {
        asset = (*loader)(name);
    } else if (const TypeInfo* info = Registry::find(typeName); info && info->makeAsset) {
        asset = loadDataAsset(*info, name);
    } else {
        Log::error(fmt::format("No asset type \"{}\" (for \"{}\")", typeName, name));
    }
    if (asset) {
        asset->assetName = name;
        cache()[key] = asset;
    }
    return asset;
}

}  // namespace hb
