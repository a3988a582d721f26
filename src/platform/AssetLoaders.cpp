#include "platform/AssetLoaders.h"

#include <map>

namespace hb {

namespace {
// Filled by static registrations in other files, so it must exist before any of them runs.
std::map<std::string, AssetLoader>& loaders() {
    static std::map<std::string, AssetLoader> table;
    return table;
}
}  // namespace

void registerAssetLoader(const std::string& typeName, AssetLoader loader) {
    loaders()[typeName] = std::move(loader);
}

const AssetLoader* findAssetLoader(const std::string& typeName) {
    auto it = loaders().find(typeName);
    return it == loaders().end() ? nullptr : &it->second;
}

}  // namespace hb
