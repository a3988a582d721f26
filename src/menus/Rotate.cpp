/*
 * Reads the object's starting angles once and then advances its own copy each frame, so turns made
 * by other code are overwritten.
 */
#include "menus/Rotate.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

void Rotate::start() { angle = transform().localEulerAngles(); }

void Rotate::update() {
    angle.y += 100.0f * Time::deltaTime();
    transform().setLocalEulerAngles(angle);
}

void Rotate::describe(Describer<Rotate>& d) { d.field("angle", &Rotate::angle); }
HB_COMPONENT(Rotate);

}  // namespace hb
