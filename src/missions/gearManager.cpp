#include "missions/gearManager.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/vehicle/MobileControls.h"

namespace hb {

void gearManager::start() { gearUp(); }

void gearManager::gearUp() { show(0, true); }

void gearManager::gearDown() { show(1, false); }

void gearManager::show(float leverValue, bool upper) {
    gearSlider->setValue(leverValue);
    if (imagee.length() < 2) {
        Log::error(fmt::format("gearManager on '{}': imagee needs two pictures (upper, lower), has {}",
                               gameObject().path(), imagee.length()));
        return;
    }
    imagee[0]->gameObject().setActive(upper);
    imagee[1]->gameObject().setActive(!upper);
}

void gearManager::describe(Describer<gearManager>& d) {
    d.field("uiDashboard", &gearManager::uiDashboard);
    d.field("gearSlider", &gearManager::gearSlider);
    d.field("imagee", &gearManager::imagee);
    d.op("gearUp", &gearManager::gearUp);
    d.op("gearDown", &gearManager::gearDown);
}
HB_COMPONENT(gearManager);

}  // namespace hb
