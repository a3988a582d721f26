/*
 * Filters collisions down to hits on tagged scenery, works out one speed for each and hands it to
 * the run's report, which does the counting. Without a report in the scene nothing is recorded.
 */
#include "level/CrashCounter.h"

#include <cmath>

#include "level/RunReport.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

namespace {
// A contact whose normal stands steeper than this (its upward part) is ground underneath.
constexpr float kGroundNormalY = 0.7f;
}  // namespace

// Only the part of the velocity along the normal counts, so scraping along a wall scores low:
// velocity (3, 0, 4) against normal (0, 0, 2) gives 4, not 5. The absolute value makes it
// indifferent which way the normal points. A normal of no length gives the whole speed.
float CrashCounter::impactSpeed(const hb::Vec3& relativeVelocity, const hb::Vec3& normal) {
    const float len = glm::length(normal);
    if (len < 1e-4f) return glm::length(relativeVelocity);
    const hb::Vec3 n = normal / len;
    if (std::abs(n.y) > kGroundNormalY) return -1;
    return std::abs(glm::dot(relativeVelocity, n));
}

void CrashCounter::onCollisionEnter(const hb::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(sceneryTag)) return;
    RunReport* report = RunReport::instance.tryGet();
    if (!report) return;
    // The hardest point of the contact decides.
    float speed = -1;
    // With no contact points there is no normal to judge by, so the whole relative speed is taken.
    if (collision.contacts.empty()) {
        speed = glm::length(collision.relativeVelocity);
    }
    for (const hb::ContactPoint& c : collision.contacts)
        speed = std::max(speed, impactSpeed(collision.relativeVelocity, c.normal));
    // Still negative only when every contact was ground.
    if (speed < 0) return;
    report->countImpact(speed);
}

void CrashCounter::describe(hb::Describer<CrashCounter>& d) {
    d.field("sceneryTag", &CrashCounter::sceneryTag);
}
HB_COMPONENT(CrashCounter);

}  // namespace hb
