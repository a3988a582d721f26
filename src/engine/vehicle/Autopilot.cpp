#include "engine/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/vehicle/VehicleController.h"

namespace hb::engine {

namespace {
constexpr float kCruiseKmh = 30;
constexpr float kReverseCruiseKmh = 10;
constexpr float kBraking = 1.5f;  // m/s^2 planned for the approach; the brakes manage far more
constexpr float kCreepKmh = 3;     // for coming back to an overshot target
constexpr float kPullLookAhead = 5;  // metres, pulling a trailer forward onto its line

Vec3 flat(Vec3 v) {
    v.y = 0;
    return v;
}
}  // namespace

Autopilot::Autopilot(VehicleController& vehicle, bool reverse) : vehicle_(vehicle), reverse_(reverse) {
    // Wheelbase from the steered and the fixed wheels, for the steering geometry.
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (auto& w : vehicle.wheels) {
        WheelCollider* wc = w.collider.tryGet();
        if (!wc) continue;
        const float z = vehicle.transform().inverseTransformPoint(wc->transform().position()).z;
        if (w.steer) front += z, ++nf;
        else rear += z, ++nr;
    }
    if (nf > 0 && nr > 0) {
        rearAxle_ = rear / static_cast<float>(nr);
        wheelbase_ = std::max(0.5f, front / static_cast<float>(nf) - rearAxle_);
    }
}

float Autopilot::distanceTo(const Vec3& target) const {
    return glm::length(flat(target - vehicle_.transform().position()));
}

bool Autopilot::drive(const Vec3& target) {
    const Transform& t = vehicle_.transform();
    Vec3 forward = flat(t.forward());
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));
    const Vec3 to = flat(target - t.position());
    const float dist = glm::length(to);
    const float travel = reverse_ ? -1.0f : 1.0f;  // the gear the approach is made in
    // Backing up with a trailer, the trailer leads the way.
    const std::optional<Trailer> trailer = reverse_ ? trailerView(forward) : std::nullopt;
    const float ahead = trailer ? glm::dot(to, -trailer->forward)  // metres left along the way
                                : glm::dot(to, forward) * travel;
    Rigidbody* rb = vehicle_.rigidbody();
    const float kmh = vehicle_.speed;

    if (dist <= kArriveDistance && kmh < kStoppedKmh) {
        vehicle_.setInputOverride(0, 0, 1);
        return true;
    }
    // Stopped short of the target but beside it: pull away in the other gear, and try again
    // with more room to line up (a trailer straightens on the way).
    if (backingOff_ <= 0 && kmh < kStoppedKmh) {
        if ((stuckFrames_ += 1) > 30) {
            backingOff_ = trailer ? 12.0f : 6.0f;
            backOffFrom_ = t.position();
            stuckFrames_ = 0;
        }
    } else {
        stuckFrames_ = 0;
    }
    if (backingOff_ > 0) {
        if (glm::length(flat(t.position() - backOffFrom_)) >= backingOff_) backingOff_ = 0;
        // Steer the tail away from the side the target is on.
        float side = glm::dot(to, right) >= 0 ? -0.5f : 0.5f;
        // With a trailer: pull forward onto the line it is backed along, so the next try
        // starts with the rig on it and lined up.
        if (trailer) side = lineSet_ ? pullOntoLine(target) : 0;
        vehicle_.setInputOverride(-travel * 0.5f, side, 0);
        return false;
    }

    // Pure pursuit for the fixed axle, whose path is the arc the steering makes, aimed where that
    // axle stands when the vehicle's origin is at the target. Backing up, the same turn of the
    // wheel swings the tail the same way, so the formula holds in both gears.
    const Vec3 axle = t.position() + forward * rearAxle_;
    const Vec3 aim = flat(target + forward * rearAxle_ - axle);
    const float reach = std::max(glm::length(aim), 2.0f);
    const float lateral = glm::dot(aim, right);
    const float curvature = 2 * lateral / (reach * reach);
    float angle = std::atan(wheelbase_ * curvature) * math::kRad2Deg;
    if (trailer) angle = trailerSteer(*trailer, to);
    const float lock = vehicle_.handling *
                       (1 - 0.6f * std::clamp(kmh / std::max(vehicle_.topSpeed, 1.0f), 0.0f, 1.0f));
    float steer = lock > 0 ? std::clamp(angle / lock, -1.0f, 1.0f) : 0;
    // A target behind the way of travel: full lock toward its side.
    if (ahead < 0 && dist > 3 && !trailer) steer = lateral >= 0 ? 1.0f : -1.0f;

    // Speed: a braking curve down to the target; a short overshoot is crept back in the other gear.
    float gear = travel, wanted;
    if (ahead >= 0 || dist > 3) {
        const float cruise = (reverse_ ? kReverseCruiseKmh : kCruiseKmh) / 3.6f;
        wanted = std::min(cruise, std::sqrt(2 * kBraking * std::max(ahead - 0.15f, 0.0f)));
    } else {
        gear = -travel;
        wanted = std::min(kCreepKmh / 3.6f, std::sqrt(2 * kBraking * std::max(-ahead - 0.15f, 0.0f)));
    }
    const float moving = glm::dot(rb ? rb->velocity : Vec3(0), forward) * gear;
    const float error = wanted - moving;
    float throttle = 0, brake = 0;
    if (wanted < 0.05f) brake = 1;
    else if (error > 0) throttle = std::clamp(error * 0.6f + 0.15f, 0.0f, 1.0f) * gear;
    else if (error < -0.2f) brake = std::clamp(-error * 0.5f, 0.0f, 1.0f);
    vehicle_.setInputOverride(throttle, steer, brake);
    return false;
}

float Autopilot::pullOntoLine(const Vec3& target) const {
    const Transform& t = vehicle_.transform();
    Vec3 forward = flat(t.forward());
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));
    // Pure pursuit of a point on the line one trailer-rig length ahead of the truck's place.
    const Vec3 origin = flat(t.position()), goal = flat(target);
    const float along = glm::dot(origin - goal, line_);
    const Vec3 aim = goal + line_ * (along - kPullLookAhead) - origin;
    const float reach = std::max(glm::length(aim), 2.0f);
    const float curvature = 2 * glm::dot(aim, right) / (reach * reach);
    const float angle = std::atan(wheelbase_ * curvature) * math::kRad2Deg;
    return vehicle_.handling > 0 ? std::clamp(angle / vehicle_.handling, -1.0f, 1.0f) : 0;
}

void Autopilot::release() { vehicle_.clearInputOverride(); }

std::optional<Autopilot::Trailer> Autopilot::trailerView(const Vec3& forward) const {
    Rigidbody* own = vehicle_.rigidbody();
    if (!own) return std::nullopt;
    ConfigurableJoint* hitch = nullptr;
    for (ConfigurableJoint* j : findObjectsOfType<ConfigurableJoint>())
        if (j->connectedBody.tryGet() == own && j->getComponent<Rigidbody>()) hitch = j;
    if (!hitch) return std::nullopt;
    const Transform& body = hitch->transform();
    Trailer tr;
    int wheels = 0;
    Vec3 axle{0, 0, 0};
    for (WheelCollider* w : hitch->gameObject().getComponentsInChildren<WheelCollider>()) {
        axle += w->transform().position();
        ++wheels;
    }
    tr.axle = wheels > 0 ? axle / static_cast<float>(wheels) : body.position();
    tr.length = std::max(glm::length(flat(body.transformPoint(hitch->anchor) - tr.axle)), 0.5f);
    tr.forward = flat(body.forward());
    if (glm::length(tr.forward) < 1e-4f) return std::nullopt;
    tr.forward = glm::normalize(tr.forward);
    tr.right = glm::normalize(glm::cross(Vec3(0, 1, 0), tr.forward));
    tr.hitchAngle = std::atan2(glm::dot(forward, tr.right), glm::dot(forward, tr.forward));
    return tr;
}

// The trailer is backed along a line: the one from where the vehicle stood when the reverse
// began to the target, so the rig ends on it lined up, truck straight ahead of the trailer (a
// point chased straight from afar is reached with the rig at an angle, the truck a metre to
// the side). Pure pursuit for the trailer's axle toward a point on that line a little ahead
// gives the hitch angle the trailer's arc needs; the truck then steers to hold that angle.
// Backing up, the hitch angle runs away by itself (the jackknife) unless the steering leans
// into it, which the first term of the steer does.
float Autopilot::trailerSteer(const Trailer& tr, const Vec3& toTarget) {
    const Vec3 origin = flat(vehicle_.transform().position());
    const Vec3 target = origin + flat(toTarget);
    if (!lineSet_) {
        const Vec3 along = flat(toTarget);
        line_ = glm::length(along) > 1e-3f ? glm::normalize(along) : -tr.forward;
        lineSet_ = true;
    }
    // Where the axle stands when the vehicle's origin is at the target on the line.
    const float behind = std::max(glm::dot(origin - flat(tr.axle), tr.forward), 0.0f);
    const Vec3 goal = target + line_ * behind;
    const Vec3 axle = flat(tr.axle);
    const float along = glm::dot(axle - goal, line_);
    const Vec3 aim = goal + line_ * (along + 1.2f * tr.length) - axle;
    const float reach = std::max(glm::length(aim), 1.0f);
    const float lateral = glm::dot(aim, tr.right);
    const float wanted = std::asin(std::clamp(tr.length * 2 * lateral / (reach * reach), -0.3f, 0.3f));
    const float gain = 2.0f / tr.length;
    const float tanSteer = wheelbase_ * (std::sin(tr.hitchAngle) / tr.length + gain * (tr.hitchAngle - wanted));
    return std::atan(tanSteer) * math::kRad2Deg;
}

}  // namespace hb::engine
