/*
 * Copies the car's steerWheelAngle into the hands' steerangle on each update while the hands
 * component is active; hands::update then limits it to 340 either way.
 */
#include "carkit/handsFollowWheel.h"

#include "carkit/car.h"
#include "carkit/hands.h"

namespace hb {

void handsFollowWheel::update() {
    if (!driverHands->isActiveAndEnabled()) return;
    driverHands->steerangle = car1->steerWheelAngle;
}

void handsFollowWheel::describe(hb::Describer<handsFollowWheel>& d) {
    d.field("car1", &handsFollowWheel::car1);
    d.field("driverHands", &handsFollowWheel::driverHands);
}
HB_COMPONENT(handsFollowWheel);

}  // namespace hb
