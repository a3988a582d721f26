#pragma once
// Shares a title and a web address through the device's native share plug-in.
#include <memory>
#include <string>

#include "platform/NativeShare.h"

namespace hb {

class SocialNetworks {
public:
    // The native share class and its shared instance, as last reached.
    static inline std::shared_ptr<NativeClass> pluginClass;
    static inline NativeObject jObject;

    static void ShareURL(const std::string& title, const std::string& url);
};

}  // namespace hb
