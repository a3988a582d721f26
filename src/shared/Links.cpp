#include "shared/Links.h"

#include "shared/AdDisplayPoints.h"
#include "shared/LevelReports.h"

namespace hb {

void resetLinks() {
    AdDisplayPoints::standIns() = {};
    LevelReports::standIns() = {};
}

}  // namespace hb
