/*
 * Checks that an address looks like a web page before handing it to the system, and logs a refusal
 * under the caller's name.
 */
#include "menus/WebPage.h"

#include "platform/Application.h"
#include "platform/Log.h"

namespace hb::menus {

bool isWebPage(const std::string& address) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (address.size() > s.size() && address.compare(0, s.size(), s) == 0 &&
            address.find_first_of(" \t\r\n\"'") == std::string::npos)
            return true;
    }
    return false;
}

bool openWebPage(const std::string& address, const char* who) {
    if (!isWebPage(address)) {
        Log::warning(fmt::format("{}: \"{}\" is not a web page; nothing opened", who, address));
        return false;
    }
    Application::openURL(address);
    return true;
}

}  // namespace hb::menus
