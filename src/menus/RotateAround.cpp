/*
 * Spins the object in place, since the pivot is its own position; at Speed 50 a frame of 0.02
 * seconds turns it by 1 degree.
 */
#include "menus/RotateAround.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

void RotateAround::update() { transform().rotateAround(transform().position(), math::up(), Speed * Time::deltaTime()); }

void RotateAround::describe(Describer<RotateAround>& d) { d.field("Speed", &RotateAround::Speed); }
HB_COMPONENT(RotateAround);

}  // namespace hb
