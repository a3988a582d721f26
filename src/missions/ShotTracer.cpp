/*
 * Draws a shot as a thin, unlit box between two points and destroys it once its age reaches
 * Lifetime.
 */
#include "missions/ShotTracer.h"

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace hb {

GameObject& ShotTracer::spawn(const Vec3& from, const Vec3& to, const Color& colour) {
    GameObject& o = createObject("Tracer");
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // The box is centred between the ends and stretched along z: from z 0 to z 10 gives centre 5
    // and scale 10.
    o.transform.setPosition((from + to) * 0.5f);
    // A shot of almost no length has no direction, and dividing by len would spoil the rotation.
    if (len > 1e-4f) o.transform.setRotation(math::lookRotation(d / len));
    o.transform.localScale = {0.04f, 0.04f, len};
    auto& look = o.addComponent<MeshRenderer>();
    look.mesh = "box";
    look.material.color = colour;
    look.material.unlit = true;
    look.castShadows = false;
    o.addComponent<ShotTracer>();
    return o;
}

void ShotTracer::update() {
    Age += Time::deltaTime();
    if (Age >= Lifetime) destroy(gameObject());
}

void ShotTracer::describe(Describer<ShotTracer>& d) {
    d.field("Lifetime", &ShotTracer::Lifetime);
    d.field("Age", &ShotTracer::Age);
}
HB_COMPONENT(ShotTracer);

}  // namespace hb
