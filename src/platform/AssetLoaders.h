#pragma once
// Assets that are made rather than read as described data (sound clips synthesised from their
// recipes, mixers) come from a loader registered for their type name. loadAsset asks here first
// and falls back to the described data assets under assets/data/.
#include <functional>
#include <memory>
#include <string>

#include "platform/Asset.h"

namespace hb {

// Makes the asset of this type with the given name; nullptr (with a log line) when there is none.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& name)>;

void registerAssetLoader(const std::string& typeName, AssetLoader loader);
// The loader registered for this type name, or nullptr.
const AssetLoader* findAssetLoader(const std::string& typeName);

}  // namespace hb
