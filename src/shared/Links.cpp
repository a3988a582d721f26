#include "shared/Links.h"

#include "shared/AdDisplayPoints.h"
#include "shared/LevelReports.h"
#include "platform/WorldResets.h"

namespace hb {

void resetLinks() {
    AdDisplayPoints::standIns() = {};
    LevelReports::standIns() = {};
}

// Stand-ins belong to the world they were put into; a new one reaches the live roles.
HB_WORLD_RESET("links between subsystems", &resetLinks);

}  // namespace hb
