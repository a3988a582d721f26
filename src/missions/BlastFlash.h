#pragma once
// The fireball of a rocket, grenade, bomb or mine: a glowing ball that swells and is gone in
// half a second. `spawn` puts one in the world.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

class BlastFlash : public Component {
public:
    float Radius = 3;       // metres it swells to
    float Lifetime = 0.5f;  // seconds
    float Age = 0;

    static GameObject& spawn(const Vec3& where, float radius);
    void update() override;
    static void describe(Describer<BlastFlash>& d);
};

}  // namespace hb
