#pragma once
// Impact sounds of the kit car: the impact velocities of the body's contacts are gathered
// and, about every tenth of a second, sound as one medium or heavy crash by how hard they were.
// The car's own colliders and its wheels never count.
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/PhysicsColliders.h"

namespace hb {

class collisionSound : public hb::Component {
public:
    std::shared_ptr<hb::AudioMixer> masterMixer;
    hb::Array<std::shared_ptr<hb::AudioClip>> middleSound;
    hb::Array<std::shared_ptr<hb::AudioClip>> greatSound;
    hb::Ref<hb::AudioSource> colAudio;
    float middleDamage = 20;
    float greatDamage = 100;
    float lastTime = 0;
    float interval = 0.1f;
    float intervalRand = 0.4f;
    float impactSpeed = 0;
    hb::Vec3 sumImpactVelocity{0, 0, 0};
    hb::Vec3 localImpactVelocity{0, 0, 0};

    void start() override;
    void update() override;
    void onCollisionEnter(const hb::Collision& col) override { ProcessContact(col); }
    void onCollisionStay(const hb::Collision& col) override { ProcessContact(col); }

    void ProcessContact(const hb::Collision& col);

    static void describe(hb::Describer<collisionSound>& d);

private:
    static std::shared_ptr<hb::AudioClip> pick(const hb::Array<std::shared_ptr<hb::AudioClip>>& clips);
};

}  // namespace hb
