#pragma once
// Loaders for asset kinds that are not described data files (sound clips are synthesised from
// recipes). A loader is looked up by the asset's type name before the data-file loader.
#include <functional>
#include <memory>
#include <string>

#include "platform/Asset.h"

namespace hb {

using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& name)>;

bool registerAssetLoader(const std::string& typeName, AssetLoader loader);
const AssetLoader* findAssetLoader(const std::string& typeName);

}  // namespace hb
