/*
 * Replaces the application and share services with versions that log and remember calls. The two
 * sections compile independently, each under the macro its header defines when the real header is
 * absent. Opened pages, the quit request and the reachability setting live for the whole process,
 * so they carry over between tests unless reset.
 */
#include "menus/standin/StandInApplication.h"

#include "platform/Log.h"

#ifdef HB_MENUS_STANDIN_APPLICATION
namespace hb::menus::standin {
namespace {
Application::NetworkReachability gReach = Application::NetworkReachability::ReachableViaLocalAreaNetwork;
}
// Created on first use, which makes it usable during static initialisation. The reference lets a
// caller clear the list as well as read it.
std::vector<std::string>& openedURLs() {
    static std::vector<std::string> urls;
    return urls;
}
bool& quitAsked() {
    static bool asked = false;
    return asked;
}
void setReachability(Application::NetworkReachability r) { gReach = r; }
Application::NetworkReachability reachability() { return gReach; }
}  // namespace hb::menus::standin

namespace hb::Application {
void openURL(const std::string& url) {
    Log::info("Opening URL " + url);
    menus::standin::openedURLs().push_back(url);
}
// Only sets the flag; the process keeps running.
void quit() {
    Log::info("Application quit requested");
    menus::standin::quitAsked() = true;
}
NetworkReachability internetReachability() { return menus::standin::reachability(); }
RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
}  // namespace hb::Application
#endif

#ifdef HB_MENUS_STANDIN_NATIVESHARE
namespace hb::NativeShare {
void share(const std::string& text) { Log::info("Sharing: " + text); }
}  // namespace hb::NativeShare
#endif
