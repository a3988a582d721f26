/*
 * Collision callbacks gather contact velocities in the object's local axes, and update turns the
 * sum into at most one sound per time window. ProcessContact only adds to sumImpactVelocity;
 * update moves the sum to localImpactVelocity, clears it and chooses clip and volume from its
 * length. The audio source is created in start, so start has to come before any playing.
 */
#include "carkit/collisionSound.h"

#include "platform/GameObject.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/PhysicsWheel.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

// The array must hold at least one clip, since an element is read without a check for emptiness.
std::shared_ptr<AudioClip> collisionSound::pick(const Array<std::shared_ptr<AudioClip>>& clips) {
    return clips[Random::range(0, clips.length())];
}

void collisionSound::start() {
    auto& source = gameObject().addComponent<AudioSource>();
    source.loop = false;
    source.playOnAwake = false;
    source.clip = pick(middleSound);
    source.volume = 1;
    source.spatialBlend = 0.8f;
    colAudio = &source;
}

void collisionSound::ProcessContact(const Collision& col) {
    Vec3 impact{0, 0, 0};
    auto* ownBody = getComponent<Rigidbody>();
    for (const auto& contact : col.contacts) {
        const Collider* other = contact.otherCollider;
        const Collider* own = contact.thisCollider;
        const Rigidbody* otherBody = other ? other->attachedRigidbody() : nullptr;
        // The null test matters when this object has no body: two missing bodies compare equal,
        // and without it contacts with fixed scenery would be skipped.
        if (otherBody == ownBody && ownBody) continue;
        if (dynamic_cast<const WheelCollider*>(other) || dynamic_cast<const WheelCollider*>(own)) continue;
        // The running total counts the first contact once, the second twice, and so on.
        impact += col.relativeVelocity;
        // Three counted contacts at 2 units per second add 2 + 4 + 6 = 12. Being vectors, impacts
        // from opposite sides cancel out.
        sumImpactVelocity += transform().inverseTransformDirection(impact);
    }
}

void collisionSound::update() {
    if (masterMixer) {
        auto groups = masterMixer->findMatchingGroups("collisions");
        if (!groups.empty()) colAudio->outputMixerGroup = groups[0]->name;
    }
    if (Time::time() - lastTime >= interval) {
        localImpactVelocity = sumImpactVelocity;
        sumImpactVelocity = Vec3{0, 0, 0};
        // With the default 0.1 and 0.4 the stored time shifts by up to 0.04 s, so the next window
        // opens 0.06 to 0.14 s later.
        lastTime = Time::time() + interval * Random::range(-intervalRand, intervalRand);
    } else {
        // Zero between windows keeps one impact from starting the sound again on every frame.
        localImpactVelocity = Vec3{0, 0, 0};
    }
    impactSpeed = glm::length(localImpactVelocity);
    if (middleDamage < impactSpeed && impactSpeed < greatDamage) {
        // With the default limits an impact of 60 gives 40 / 80 + 0.4 = 0.9.
        colAudio->volume = (impactSpeed - middleDamage) / (greatDamage - middleDamage) + 0.4f;
        colAudio->clip = pick(middleSound);
        colAudio->play();
    } else if (impactSpeed > greatDamage) {
        colAudio->volume = 1;
        colAudio->clip = pick(greatSound);
        colAudio->play();
    }
}

void collisionSound::describe(Describer<collisionSound>& d) {
    d.field("masterMixer", &collisionSound::masterMixer);
    d.field("middleSound", &collisionSound::middleSound);
    d.field("greatSound", &collisionSound::greatSound);
    d.field("colAudio", &collisionSound::colAudio);
    d.field("middleDamage", &collisionSound::middleDamage);
    d.field("greatDamage", &collisionSound::greatDamage);
    d.field("lastTime", &collisionSound::lastTime);
    d.field("interval", &collisionSound::interval);
    d.field("intervalRand", &collisionSound::intervalRand);
    d.field("impactSpeed", &collisionSound::impactSpeed);
    d.field("sumImpactVelocity", &collisionSound::sumImpactVelocity);
    d.field("localImpactVelocity", &collisionSound::localImpactVelocity);
}
HB_COMPONENT(collisionSound);

}  // namespace hb
