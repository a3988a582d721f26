#pragma once
// Shares a title and a web address through the device's share sheet.
#include <string>

namespace hb {

class SocialNetworks {
public:
    // The native share class and its shared instance, as names of what was reached.
    static inline std::string pluginClass;
    static inline std::string jObject;

    static void ShareURL(const std::string& title, const std::string& url);
};

}  // namespace hb
