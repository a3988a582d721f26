/*
 * Ages, moves and removes particles, then releases new ones while emission is on. Opacity and size
 * are worked out from age on request and not stored.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

void EmissionModule::describe(Describer<EmissionModule>& d) { d.field("enabled", &EmissionModule::enabled); }
HB_RECORD(EmissionModule);

float ParticleSystem::alphaOf(const Particle& p) const {
    // Fades evenly: with the defaults, 0.75 of 1.5 seconds leaves 0.3 of the starting 0.6.
    return startColor.a * std::clamp(1 - p.age / lifetime, 0.0f, 1.0f);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return startSize * (1 + std::clamp(p.age / lifetime, 0.0f, 1.0f));
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Removing old particles first makes room under maxParticles for this frame's new ones.
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (!emission.enabled) {
        // Clears the remainder, so switching emission on again starts from nothing.
        owed_ = 0;
        return;
    }
    // At 30 a second and frames of 0.02 seconds, 0.6 is owed, then 1.2: one particle leaves and
    // 0.2 is carried over.
    owed_ += rateOverTime * dt;
    const Vec3 origin = transform().position();
    while (owed_ >= 1 && static_cast<int>(particles_.size()) < maxParticles) {
        owed_ -= 1;
        Particle p;
        p.position = origin;
        p.velocity = {Random::range(-0.3f, 0.3f) * startSpeed, startSpeed, Random::range(-0.3f, 0.3f) * startSpeed};
        particles_.push_back(p);
    }
    // While the system is full the debt would keep growing; this limit prevents a burst once room
    // appears.
    owed_ = std::min(owed_, 1.0f);
}

void ParticleSystem::describe(Describer<ParticleSystem>& d) {
    d.field("emission", &ParticleSystem::emission);
    d.field("rateOverTime", &ParticleSystem::rateOverTime);
    d.field("lifetime", &ParticleSystem::lifetime);
    d.field("startSpeed", &ParticleSystem::startSpeed);
    d.field("startSize", &ParticleSystem::startSize);
    d.field("startColor", &ParticleSystem::startColor);
    d.field("maxParticles", &ParticleSystem::maxParticles);
}
HB_COMPONENT(ParticleSystem);

}  // namespace hb
