/*
 * Turns the object about its own y axis by speed times the frame's duration, so the rate does not
 * follow the frame rate.
 */
#include "menus/CameraRotate.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

void CameraRotate::update() { transform().rotate(Vec3{0, speed * Time::deltaTime(), 0}, Space::Self); }

void CameraRotate::describe(Describer<CameraRotate>& d) { d.field("speed", &CameraRotate::speed); }
HB_COMPONENT(CameraRotate);

}  // namespace hb
