/*
 * Moves an object up and down between two heights. Outside the limits the height sets the
 * direction; between them the flags carry on the last one. With limits 1 and 3 it climbs until
 * above 3, then sinks until below 1.
 */
#include "missions/SnowManMove.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hb {

void SnowManMove::move(float sign) {
    // World space keeps the motion vertical even if the object is tilted.
    transform().translate({0, sign * MoveSpeed * Time::deltaTime(), 0}, Space::World);
}

void SnowManMove::update() {
    const float h = transform().position().y;
    if (h < Lowerlimit) {
        Log::info("1");
        moveUpward = true;
        move(1);
    } else if (h > Uperlimit) {
        Log::info("2");
        // Clearing this lets the descent go on between the limits, because the upward case is
        // tested first.
        moveUpward = false;
        movedownward = true;
        move(-1);
    } else if (h < Uperlimit && moveUpward) {
        Log::info("3");
        move(1);
    } else if (h > Lowerlimit && movedownward) {
        Log::info("4");
        move(-1);
    }
}

void SnowManMove::describe(Describer<SnowManMove>& d) {
    d.field("Uperlimit", &SnowManMove::Uperlimit);
    d.field("Lowerlimit", &SnowManMove::Lowerlimit);
    d.field("MoveSpeed", &SnowManMove::MoveSpeed);
    d.field("moveUpward", &SnowManMove::moveUpward);
    d.field("movedownward", &SnowManMove::movedownward);
}
HB_COMPONENT(SnowManMove);

}  // namespace hb
