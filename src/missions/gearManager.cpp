/*
 * Keeps the slider and the two pictures in step: 0 goes with the first picture, 1 with the second,
 * and start puts the lever up.
 */
#include "missions/gearManager.h"

#include "platform/GameObject.h"

namespace hb {

void gearManager::start() { gearUp(); }

// Sets both pictures on each call so that one replaces the other; imagee needs at least two
// entries.
void gearManager::show(int which) {
    imagee[0]->gameObject().setActive(which == 0);
    imagee[1]->gameObject().setActive(which == 1);
}

void gearManager::gearUp() {
    gearSlider->value = 0;
    show(0);
}

void gearManager::gearDown() {
    gearSlider->value = 1;
    show(1);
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
