#pragma once
// Sits on a coach or trailer and reports its hits on the scenery (objects tagged "env") to the
// run's report: how hard it went in decides between a light knock and a crash. Touching the
// ground from above (a bump, a ramp) is driving, not a hit.
#include "platform/Component.h"

namespace hb {

class CrashCounter : public hb::Component {
public:
    std::string sceneryTag = "env";

    void onCollisionEnter(const hb::Collision& collision) override;

    // The speed (m/s) at which a body moving at `relativeVelocity` goes into a surface of the
    // given normal, or a negative number when the surface is ground rather than an obstacle.
    static float impactSpeed(const hb::Vec3& relativeVelocity, const hb::Vec3& normal);

    static void describe(hb::Describer<CrashCounter>& d);
};

}  // namespace hb
