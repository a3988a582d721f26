#pragma once
// Shared data that scenes reference by name: sound clips and data assets such as level tables.
#include <memory>
#include <string>

#include "platform/Ref.h"

namespace hb {

class Asset : public Lifetime {
public:
    std::string assetName;
};

// Loads (once) the asset of the given registered type and name; nullptr with a log line when
// it does not exist.
std::shared_ptr<Asset> loadAsset(const std::string& typeName, const std::string& name);

template <class T>
std::shared_ptr<T> loadAsset(const std::string& typeName, const std::string& name) {
    return std::dynamic_pointer_cast<T>(loadAsset(typeName, name));
}

}  // namespace hb
