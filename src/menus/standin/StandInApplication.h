#pragma once
// Application services the menus use: opening a web page, quitting, internet reachability,
// and the device's share sheet. Until the platform carries them these stand-ins keep the same
// names: pages and shares are written to the log and remembered, quitting is logged, and the
// internet counts as reachable unless a test says otherwise.
#include <string>
#include <vector>

#if __has_include("platform/Application.h")
#include "platform/Application.h"
#else
#define HB_MENUS_STANDIN_APPLICATION 1
namespace hb::Application {
void openURL(const std::string& url);
void quit();
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
NetworkReachability internetReachability();
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };
RuntimePlatform platform();
}  // namespace hb::Application
namespace hb::menus::standin {
// Pages opened so far, oldest first.
std::vector<std::string>& openedURLs();
bool& quitAsked();
void setReachability(Application::NetworkReachability r);
Application::NetworkReachability reachability();
}  // namespace hb::menus::standin
#endif

#if __has_include("platform/NativeShare.h")
#include "platform/NativeShare.h"
#else
#define HB_MENUS_STANDIN_NATIVESHARE 1
namespace hb::NativeShare {
void share(const std::string& text);
}
#endif
