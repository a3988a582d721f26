#pragma once
// What the application services did in this world: the web addresses opened and refused, the
// texts shared. Automation and tests read it; on the desktop the addresses also go to the
// browser and shared texts to the clipboard. Get it with World::current().system<AppServices>().
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/Application.h"

namespace hb::engine {

class AppServices : public WorldSystem {
public:
    std::vector<std::string> opened;   // addresses handed to the browser, in order
    std::vector<std::string> refused;  // addresses that were not web addresses
    std::vector<std::string> shared;   // texts given to the share call

    // Starts a program with this argument vector (no shell); false with `error` when it could not
    // start. Desktop runs start the browser with it; tests put a recorder here.
    std::function<bool(const std::vector<std::string>& argv, std::string& error)> launch;
    // Forces what the machine reports (tests); unset, the desktop asks the machine and a
    // headless run follows the world's online switch.
    std::function<Application::NetworkReachability()> reachability;
    Application::RuntimePlatform platform = Application::RuntimePlatform::LinuxPlayer;
};

// True when a window is open: the services then reach out to the machine (browser,
// clipboard, network interfaces); a headless run only records.
bool onDesktop(World& world);

// Starts `argv[0]` found on PATH with `argv` as its arguments, without a shell, and does not
// wait for it.
bool spawnDetached(const std::vector<std::string>& argv, std::string& error);

// The machine's own answer: an interface other than loopback that is up and carries a default
// route. No request is sent.
bool machineHasDefaultRoute();
bool tableHasDefaultRoute(std::istream& routes, const std::function<bool(const std::string&)>& interfaceIsUp);

// Puts `text` on the desktop clipboard; false when there is no window system.
bool copyToClipboard(const std::string& text);

}  // namespace hb::engine
