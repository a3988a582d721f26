/*
 * Fetches the plug-in's instance anew for each share and passes it the title and address as one
 * text, separated by a line break.
 */
#include "menus/SocialNetworks.h"

namespace hb {

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
    pluginClass = std::make_shared<NativeClass>(NativeShare::kClassName);
    jObject = pluginClass->callStatic("instance");
    jObject.call("ShareOnClick", title + "\n" + url);
}

}  // namespace hb
