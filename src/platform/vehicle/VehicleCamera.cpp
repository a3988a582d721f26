#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace hb {

void VehicleCamera::describe(Describer<VehicleCamera>& d) {
    d.field("playerCar", &VehicleCamera::playerCar);
    d.field("TPSHeight", &VehicleCamera::TPSHeight);
    d.field("TPSDistance", &VehicleCamera::TPSDistance);
    d.field("TPSLookHeight", &VehicleCamera::TPSLookHeight);
    d.field("smoothFollow", &VehicleCamera::smoothFollow);
    d.field("clearance", &VehicleCamera::clearance);
    d.field("maxRise", &VehicleCamera::maxRise);
    d.op("snap", &VehicleCamera::snap);
}
HB_COMPONENT(VehicleCamera);

void VehicleCamera::setTarget(VehicleController* vehicle) {
    playerCar = Ref<VehicleController>(vehicle);
    snap();
}

Vec3 VehicleCamera::desiredPosition(const VehicleController& car) const {
    // Behind the vehicle's heading on the ground plane, so a tilted vehicle does not tip the view.
    Vec3 back = -car.transform().forward();
    back.y = 0;
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : Vec3(0, 0, -1);
    return car.transform().position() + back * TPSDistance + Vec3(0, TPSHeight, 0);
}

namespace {

constexpr float kRiseStep = 0.25f;  // metres a blocked camera tries higher at a time
constexpr float kNearest = 1.0f;     // a camera pulled in stays this far from the look point

// The nearest collider along the segment that is not part of `own` (the followed vehicle's
// body: the look point sits inside it). Distance along the segment, or a negative number.
float blockedAt(const Vec3& from, const Vec3& to, const Rigidbody* own) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return -1;
    const Vec3 dir = d / length;
    float start = 0;
    for (int tries = 0; tries < 4 && start < length; ++tries) {
        RaycastHit hit;
        if (!Physics::raycast(from + dir * start, dir, length - start, hit)) return -1;
        if (!own || hit.rigidbody != own) return start + hit.distance;
        start += hit.distance + 0.05f;
    }
    return -1;
}

}  // namespace

Vec3 VehicleCamera::clearPosition(const VehicleController& car, const Vec3& wanted) const {
    const Rigidbody* own = car.rigidbody();
    Physics::RayBatch rays;  // nothing moves while the spots are tried
    const Vec3 look = car.transform().position() + Vec3(0, TPSLookHeight, 0);
    const Vec3 up(0, 1, 0);
    const float room = std::max(clearance, 0.0f);
    for (float rise = 0; rise <= std::max(maxRise, 0.0f) + 1e-4f; rise += kRiseStep) {
        const Vec3 spot = wanted + up * rise;
        // Aimed a little past the spot, so the camera does not stand against what it sees past.
        const Vec3 toSpot = spot - look;
        const float reach = glm::length(toSpot);
        const Vec3 beyond = reach > 1e-3f ? spot + toSpot / reach * room * 0.5f : spot;
        if (blockedAt(look, beyond, own) >= 0) continue;
        // Something just below (a trailer's roof): higher still.
        if (room > 0 && blockedAt(spot, spot - up * room, own) >= 0) continue;
        return spot;
    }
    // No clear spot above: in along the line of sight, short of what blocks it.
    const Vec3 toWanted = wanted - look;
    const float reach = glm::length(toWanted);
    const float hit = blockedAt(look, wanted, own);
    if (hit < 0 || reach < 1e-3f) return wanted;
    return look + toWanted / reach * std::max(hit - room * 0.5f, std::min(kNearest, reach));
}

void VehicleCamera::snap() {
    VehicleController* car = playerCar.tryGet();
    if (!car) return;
    transform().setPosition(clearPosition(*car, desiredPosition(*car)));
    transform().lookAt(car->transform().position() + Vec3(0, TPSLookHeight, 0));
}

void VehicleCamera::lateUpdate() {
    VehicleController* car = playerCar.tryGet();
    if (!car) return;
    const float t = 1 - std::exp(-smoothFollow * Time::deltaTime());
    // One batch for both searches: the camera carries no collider, so its own move between
    // them changes nothing the rays can meet.
    Physics::RayBatch rays;
    // Eased toward a clear spot, and kept clear on the way there.
    const Vec3 eased = math::lerp(transform().position(), clearPosition(*car, desiredPosition(*car)), t);
    transform().setPosition(clearPosition(*car, eased));
    transform().lookAt(car->transform().position() + Vec3(0, TPSLookHeight, 0));
}

}  // namespace hb
