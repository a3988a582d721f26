/*
 * Keeps the main camera on a sphere around the target, facing its centre. Mouse input adds up in x
 * and y, the smoothed tempX and tempY follow them, and the rotation built from those also gives
 * the position. start takes the first angles from this object's own transform.
 */
#include "carkit/cameraControl.h"

#include <algorithm>

#include "carkit/car.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

void cameraControl::start() {
    const Vec3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
}

void cameraControl::update() {
    if (!car1->controlled || !target) return;
    x += Input::getAxis("Mouse X") * xSpeed;
    y -= Input::getAxis("Mouse Y") * ySpeed;
    const float dt = Time::deltaTime();
    tempX = math::smoothDamp(tempX, x, xSmooth, smoothTime, dt);
    tempY = math::smoothDamp(tempY, y, ySmooth, smoothTime, dt);
    distance -= Input::getAxis("Mouse ScrollWheel") * zoomSpeed;
    // Limiting the stored angle keeps it from running on past the stop, so moving the mouse back
    // takes effect at once. x has no limit, as the view may circle freely.
    y = ClampAngle(y, minValueY, maxValueY);
    rotation = math::euler(tempY, tempX, 0);
    // The rotation has to be ready first, since it swings the offset behind the target: unrotated,
    // with distance 5 and a target at (1, 2, 3), the camera stands at (1, 2, -2).
    position = rotation * Vec3{0, 0, -distance} + target->transform.position();
    Camera* mainCamera = Camera::main();
    if (!mainCamera) throw MissingReference("no camera in the scene has the tag 'MainCamera'");
    mainCamera->transform().setRotation(rotation);
    mainCamera->transform().setPosition(position);
}

// Takes off at most one turn before limiting: 370 becomes 10, and exactly 360 stays and is cut to
// max. min must not exceed max.
float cameraControl::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void cameraControl::describe(Describer<cameraControl>& d) {
    d.field("car1", &cameraControl::car1);
    d.field("target", &cameraControl::target);
    d.field("xSpeed", &cameraControl::xSpeed);
    d.field("ySpeed", &cameraControl::ySpeed);
    d.field("zoomSpeed", &cameraControl::zoomSpeed);
    d.field("minValueY", &cameraControl::minValueY);
    d.field("maxValueY", &cameraControl::maxValueY);
    d.field("position", &cameraControl::position);
    d.field("distance", &cameraControl::distance);
    d.field("x", &cameraControl::x);
    d.field("y", &cameraControl::y);
    d.field("tempX", &cameraControl::tempX);
    d.field("tempY", &cameraControl::tempY);
    d.field("smoothTime", &cameraControl::smoothTime);
    d.field("xSmooth", &cameraControl::xSmooth);
    d.field("ySmooth", &cameraControl::ySmooth);
}
HB_COMPONENT(cameraControl);

}  // namespace hb
