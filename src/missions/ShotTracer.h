#pragma once
// The streak a shot leaves for a moment between the barrel and what it met, so the player sees
// where their rounds and the enemies' go.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

class ShotTracer : public Component {
public:
    float Lifetime = 0.06f;  // seconds
    float Age = 0;

    static GameObject& spawn(const Vec3& from, const Vec3& to, const Color& colour);
    void update() override;
    static void describe(Describer<ShotTracer>& d);
};

}  // namespace hb
