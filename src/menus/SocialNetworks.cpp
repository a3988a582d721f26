#include "menus/SocialNetworks.h"

#include "menus/standin/StandInApplication.h"

namespace hb {

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
    pluginClass = "com.myplugin.test.ShareClass";
    jObject = pluginClass + ".instance";
    NativeShare::share(title + "\n" + url);
}

}  // namespace hb
