/*
 * Toggles the Light on the component's own object, with interior_light_bool choosing which key
 * counts. start puts the same lamp in both fields, replacing whatever they held, and switches it
 * off, so it has to run before update.
 */
#include "carkit/car_light_control.h"

#include "platform/GameObject.h"
#include "platform/Input.h"

namespace hb {

void car_light_control::start() {
    auto* own = getComponent<Light>();
    // Stopping here keeps update from ever toggling a lamp that is not there.
    if (!own) throw MissingReference("car_light_control on " + name() + " needs a Light on its object");
    light = own;
    interior_light = own;
    light->setEnabled(false);
    interior_light->setEnabled(false);
}

void car_light_control::update() {
    if (Input::getKeyDown(Key::Q) && !interior_light_bool) light->setEnabled(!light->enabled());
    if (Input::getKeyDown(Key::T) && interior_light_bool)
        interior_light->setEnabled(!interior_light->enabled());
}

void car_light_control::describe(Describer<car_light_control>& d) {
    d.field("light", &car_light_control::light);
    d.field("interior_light", &car_light_control::interior_light);
    d.field("interior_light_bool", &car_light_control::interior_light_bool);
}
HB_COMPONENT(car_light_control);

}  // namespace hb
