/*
 * Adds up frame times in timer and destroys the whole owning object on the first update where the
 * sum reaches destroyTime.
 */
#include "carkit/destroyAfter.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace hb {

void destroyAfter::update() {
    timer += hb::Time::deltaTime();
    if (timer >= destroyTime) hb::destroy(gameObject());
}

void destroyAfter::describe(hb::Describer<destroyAfter>& d) {
    d.field("destroyTime", &destroyAfter::destroyTime);
    d.field("timer", &destroyAfter::timer);
}
HB_COMPONENT(destroyAfter);

}  // namespace hb
