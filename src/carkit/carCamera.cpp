/*
 * Splits the work of a frame in two: update smooths the root body's velocity into a level heading,
 * and lateUpdate sets the main camera opposite that heading, with view angle and distance taken
 * from speed. prevVelocity carries the smoothing from frame to frame, while currentVelocity is the
 * copy that lateUpdate may normalise. Neither half does its work while the car is not controlled.
 */
#include "carkit/carCamera.h"

#include <algorithm>

#include "carkit/car.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

void carCamera::start() { raycastLayers = ~ignoreLayers; }

// Climbs to the topmost parent, because the target may be a child without a body. Both callers
// treat a null result as standing still.
Rigidbody* carCamera::rootBody() const {
    GameObject* root = &target.get();
    while (root->parent()) root = root->parent();
    return root->getComponent<Rigidbody>();
}

void carCamera::update() {
    if (!car1->controlled) return;
    Rigidbody* body = rootBody();
    const Vec3 v = body ? body->velocity : Vec3{0, 0, 0};
    // At a near standstill the blend factor becomes 0, so the last heading is kept and the camera
    // does not swing round.
    velocityDamping = glm::length(v) < 0.01f ? 0.0f : 3.0f;
    const float f = std::clamp(velocityDamping * Time::deltaTime(), 0.0f, 1.0f);
    const Vec3 w = prevVelocity + (v - prevVelocity) * f;
    currentVelocity = prevVelocity = Vec3{w.x, 0, w.z};
}

void carCamera::lateUpdate() {
    Camera* mainCamera = Camera::main();
    if (!car1->controlled || !mainCamera) {
        if (!mainCamera) Log::info("please add a camera to the scene with tag 'MainCamera' ");
        return;
    }
    Rigidbody* body = rootBody();
    const float speed = body ? glm::length(body->velocity) : 0.0f;
    // At speed 30, t is 0.5, giving a field of view of 52.5 and a distance of 7.
    const float t = std::max(std::clamp(speed / 60, 0.0f, 1.0f), 0.01f);
    mainCamera->fieldOfView = 40 + (65 - 40) * t;
    const float d = 7.5f + (6.5f - 7.5f) * t;
    if (glm::length(currentVelocity) > 0) currentVelocity = glm::normalize(currentVelocity);
    const Vec3 p = target->transform.position() + Vec3{0, height, 0};
    Vec3 c = p - currentVelocity * d;
    c.y = p.y;
    const Vec3 toCamera = c - p;
    if (glm::length(toCamera) > 0 && Physics::raycast(p, glm::normalize(toCamera), d, hit, raycastLayers))
        c = hit.point;
    mainCamera->transform().setPosition(c);
    // Before the car has ever moved the camera stands on the point it looks at: keep its turn.
    if (glm::length(p - c) > 1e-5f) mainCamera->transform().lookAt(p);
}

void carCamera::describe(Describer<carCamera>& d) {
    d.field("car1", &carCamera::car1);
    d.field("target", &carCamera::target);
    d.field("height", &carCamera::height);
    d.field("positionDamping", &carCamera::positionDamping);
    d.field("velocityDamping", &carCamera::velocityDamping);
    d.field("distance", &carCamera::distance);
    d.field("ignoreLayers", &carCamera::ignoreLayers);
    d.field("prevVelocity", &carCamera::prevVelocity);
    d.field("raycastLayers", &carCamera::raycastLayers);
    d.field("currentVelocity", &carCamera::currentVelocity);
}
HB_COMPONENT(carCamera);

}  // namespace hb
