/*
 * An address must pass the application's own rule before the browser gets it; a refused one is
 * logged under the caller's name `who` and returns false.
 */
#include "shared/WebPage.h"

#include "platform/Application.h"
#include "platform/Log.h"

namespace hb::menus {

bool isWebPage(const std::string& address) { return Application::isWebAddress(address); }

bool openWebPage(const std::string& address, const char* who) {
    if (!isWebPage(address)) {
        Log::warning(fmt::format("{}: \"{}\" is not a web page; nothing opened", who, address));
        return false;
    }
    Application::openURL(address);
    return true;
}

}  // namespace hb::menus
