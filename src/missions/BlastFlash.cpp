/*
 * Builds a fireball that removes itself: spawn assembles an unlit sphere without a shadow, and
 * update grows it by its age and destroys the object once its lifetime is up.
 */
#include "missions/BlastFlash.h"

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace hb {

GameObject& BlastFlash::spawn(const Vec3& where, float radius) {
    GameObject& o = createObject("Blast");
    o.transform.setPosition(where);
    o.transform.localScale = Vec3(0.2f);
    auto& look = o.addComponent<MeshRenderer>();
    look.mesh = "sphere";
    look.material.color = Color{1.0f, 0.55f, 0.1f, 1};
    look.material.unlit = true;
    look.castShadows = false;
    o.addComponent<BlastFlash>().Radius = radius;
    return o;
}

void BlastFlash::update() {
    Age += Time::deltaTime();
    // Twice Radius makes a diameter. Growth starts from 0.3 and is capped at 1: with a Lifetime of
    // 0.5, age 0.1 gives half size and 0.35 full size.
    transform().localScale = Vec3(2 * Radius * std::min(1.0f, 0.3f + Age / Lifetime));
    if (Age >= Lifetime) destroy(gameObject());
}

void BlastFlash::describe(Describer<BlastFlash>& d) {
    d.field("Radius", &BlastFlash::Radius);
    d.field("Lifetime", &BlastFlash::Lifetime);
    d.field("Age", &BlastFlash::Age);
}
HB_COMPONENT(BlastFlash);

}  // namespace hb
