#include "missions/BlastFlash.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace hb {

GameObject& BlastFlash::spawn(const Vec3& where, float radius, std::shared_ptr<AudioClip> sound) {
    GameObject& o = createObject("Blast");
    o.transform.setPosition(where);
    o.transform.localScale = Vec3(0.2f);
    auto& look = o.addComponent<MeshRenderer>();
    look.mesh = "sphere";
    look.material.color = Color{1.0f, 0.55f, 0.1f, 1};
    look.material.unlit = true;
    look.castShadows = false;
    auto& flash = o.addComponent<BlastFlash>();
    flash.Radius = radius;
    if (sound) {
        auto& bang = o.addComponent<AudioSource>();
        bang.playOnAwake = false;
        bang.spatialBlend = 1;
        bang.minDistance = 8;
        bang.maxDistance = 200;
        bang.clip = sound;
        bang.play();
        flash.SoundLength = sound->length;
    }
    return o;
}

void BlastFlash::update() {
    Age += Time::deltaTime();
    if (Age < Lifetime) transform().localScale = Vec3(2 * Radius * std::min(1.0f, 0.3f + Age / Lifetime));
    else if (MeshRenderer* look = getComponent<MeshRenderer>(); look && look->enabled()) look->setEnabled(false);
    if (Age >= std::max(Lifetime, SoundLength)) destroy(gameObject());
}

void BlastFlash::describe(Describer<BlastFlash>& d) {
    d.field("Radius", &BlastFlash::Radius);
    d.field("Lifetime", &BlastFlash::Lifetime);
    d.field("Age", &BlastFlash::Age);
    d.field("SoundLength", &BlastFlash::SoundLength);
}
HB_COMPONENT(BlastFlash);

}  // namespace hb
