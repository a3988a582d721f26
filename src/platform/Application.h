#pragma once
// The application as the game sees it: web pages, quitting, the network and the device.
#include <string>

namespace hb::Application {

// The one rule of what counts as a web address: http:// or https:// (in any case, as schemes
// are) followed by a host, and no control characters, blanks or double quotes anywhere (no
// real address holds them, and a browser might read what follows as a second argument).
bool isWebAddress(const std::string& url);

// Opens a web page. Only web addresses (`isWebAddress`) are opened: the address is logged as
// "Opening URL <address>", recorded, and on the desktop handed to xdg-open as one argument
// (never through a shell). Anything else is refused with a log line and nothing is started.
void openURL(const std::string& url);

// Ends the game after this frame.
void quit();

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
// Whether the internet can be reached; no request is sent. On the desktop the machine's own
// answer (an interface other than loopback with a default route); headless, the run's
// --online setting.
NetworkReachability internetReachability();

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };
RuntimePlatform platform();

// The game's package identifier, as store-page addresses end with it.
std::string identifier();

}  // namespace hb::Application
