#pragma once
// A simple puff emitter (tyre smoke, dust): while emission is on it releases `rateOverTime`
// particles a second at its object's position; each rises, spreads and fades over `lifetime`
// seconds. The particles are plain state so the drawing can show them as soft billboards.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

struct EmissionModule {
    bool enabled = true;
    static void describe(Describer<EmissionModule>& d);
};

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0;
};

class ParticleSystem : public Component {
public:
    EmissionModule emission;
    float rateOverTime = 30;  // particles a second while emitting
    float lifetime = 1.5f;    // seconds
    float startSpeed = 0.6f;  // metres a second, upward with a random spread
    float startSize = 0.5f;   // metres, doubled by the end of a particle's life
    Color startColor{0.8f, 0.8f, 0.8f, 0.6f};
    int maxParticles = 300;

    const std::vector<Particle>& particles() const { return particles_; }
    // Opacity and size of a particle now, for the drawing.
    float alphaOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void update() override;
    static void describe(Describer<ParticleSystem>& d);

private:
    std::vector<Particle> particles_;
    float owed_ = 0;  // fractional particles carried to the next frame
};

}  // namespace hb
