#pragma once
// The fireball of a rocket, grenade, bomb or mine: a glowing ball that swells and is gone in
// half a second, with the bang heard from where it went off. `spawn` puts one in the world.
#include <memory>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

class BlastFlash : public Component {
public:
    float Radius = 3;       // metres it swells to
    float Lifetime = 0.5f;  // seconds
    float Age = 0;
    float SoundLength = 0;  // seconds the bang lasts

    // `sound` may be empty: a silent flash. The object stays, unseen, until the bang has sounded.
    static GameObject& spawn(const Vec3& where, float radius, std::shared_ptr<AudioClip> sound = nullptr);
    void update() override;
    static void describe(Describer<BlastFlash>& d);
};

}  // namespace hb
