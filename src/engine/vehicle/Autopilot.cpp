#include "engine/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/vehicle/VehicleController.h"

namespace hb::engine {

namespace {
constexpr float kCruiseKmh = 30;
constexpr float kReverseCruiseKmh = 10;
constexpr float kBraking = 1.5f;  // m/s^2 planned for the approach; the brakes manage far more
constexpr float kCreepKmh = 3;     // for coming back to an overshot target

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
    const float travel = reverse_ ? -1.0f : 1.0f;       // the gear the approach is made in
    const float ahead = glm::dot(to, forward) * travel;  // metres left along the way
    Rigidbody* rb = vehicle_.rigidbody();
    const float kmh = vehicle_.speed;

    if (dist <= kArriveDistance && kmh < kStoppedKmh) {
        vehicle_.setInputOverride(0, 0, 1);
        return true;
    }
    // Stopped short of the target but beside it: pull away in the other gear and try again
    // with more room to line up.
    if (backingOff_ <= 0 && kmh < kStoppedKmh && dist < 3) {
        if ((stuckFrames_ += 1) > 30) {
            backingOff_ = 6;
            backOffFrom_ = t.position();
            stuckFrames_ = 0;
        }
    } else {
        stuckFrames_ = 0;
    }
    if (backingOff_ > 0) {
        if (glm::length(flat(t.position() - backOffFrom_)) >= backingOff_) backingOff_ = 0;
        const Vec3 lateralAtStart = to;  // steer the tail away from the side the target is on
        const float side = glm::dot(lateralAtStart, right) >= 0 ? -1.0f : 1.0f;
        vehicle_.setInputOverride(-travel * 0.5f, side * 0.5f, 0);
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
    const float angle = std::atan(wheelbase_ * curvature) * math::kRad2Deg;
    const float lock = vehicle_.handling *
                       (1 - 0.6f * std::clamp(kmh / std::max(vehicle_.topSpeed, 1.0f), 0.0f, 1.0f));
    float steer = lock > 0 ? std::clamp(angle / lock, -1.0f, 1.0f) : 0;
    // A target behind the way of travel: full lock toward its side.
    if (ahead < 0 && dist > 3) steer = lateral >= 0 ? 1.0f : -1.0f;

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

void Autopilot::release() { vehicle_.clearInputOverride(); }

}  // namespace hb::engine
