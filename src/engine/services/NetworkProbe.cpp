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

// /proc/net/route lists the routing table: a destination of 00000000 is the default route.
// Only the local table is read; nothing goes out on the network.
bool machineHasDefaultRoute() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // column titles
    while (std::getline(routes, line)) {
        std::istringstream row(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        if (!(row >> iface >> destination >> gateway >> std::hex >> flags)) continue;
        const bool routeUp = flags & 0x1;
        if (iface != "lo" && destination == "00000000" && routeUp && interfaceUp(iface)) return true;
    }
    return false;
}

}  // namespace hb::engine
