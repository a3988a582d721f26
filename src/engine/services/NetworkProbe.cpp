#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/AppServices.h"

namespace hb::engine {

namespace {

bool interfaceUp(const std::string& name) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    ifreq req{};
    std::strncpy(req.ifr_name, name.c_str(), IFNAMSIZ - 1);
    const bool up = ::ioctl(fd, SIOCGIFFLAGS, &req) == 0 && (req.ifr_flags & IFF_UP) && (req.ifr_flags & IFF_RUNNING);
    ::close(fd);
    return up;
}

}  // namespace

// A routing table in the form of /proc/net/route: a destination of 00000000 is the default
// route; flag 0x1 says the route is up.
bool tableHasDefaultRoute(std::istream& routes, const std::function<bool(const std::string&)>& interfaceIsUp) {
    std::string line;
    std::getline(routes, line);  // column titles
    while (std::getline(routes, line)) {
        std::istringstream row(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        if (!(row >> iface >> destination >> gateway >> std::hex >> flags)) continue;
        const bool routeUp = flags & 0x1;
        if (iface != "lo" && destination == "00000000" && routeUp && interfaceIsUp(iface)) return true;
    }
    return false;
}

// Only the local routing table is read; nothing goes out on the network.
bool machineHasDefaultRoute() {
    std::ifstream routes("/proc/net/route");
    return tableHasDefaultRoute(routes, interfaceUp);
}

}  // namespace hb::engine
