/*
 * Keeps one process-wide table from asset type name to loader; registering a name again replaces
 * its loader.
 */
#include "platform/AssetLoaders.h"

#include <map>

namespace hb {

namespace {
// Built on first use, so loaders can register during static initialisation.
std::map<std::string, AssetLoader>& loaders() {
    static std::map<std::string, AssetLoader> m;
    return m;
}
}  // namespace

bool registerAssetLoader(const std::string& typeName, AssetLoader loader) {
    loaders()[typeName] = std::move(loader);
    return true;
}

const AssetLoader* findAssetLoader(const std::string& typeName) {
    auto it = loaders().find(typeName);
    return it == loaders().end() ? nullptr : &it->second;
}

}  // namespace hb
