#pragma once
// The automation's driver: steers a vehicle to a point through the vehicle's own inputs (the
// input override), forward or backing up, and stops it there. Nothing is moved by hand, so the
// run is the physics a player's drive would be.
//
// Steering is pure pursuit with the target as the look-ahead point; speed follows a braking
// curve toward the target, and a target overshot a little is crept back to in the other gear.
// Backing up with a trailer hitched, the trailer is steered through the hitch angle so it does
// not jackknife; a target well off the trailer's line may still take more room than there is.
// Stopped beside the target, it pulls away in the other gear and tries again.
#include <optional>

#include "platform/Math.h"

namespace hb {
class VehicleController;
class ConfigurableJoint;
}

namespace hb::engine {

class Autopilot {
public:
    static constexpr float kArriveDistance = 0.5f;  // metres, on the ground plane
    static constexpr float kStoppedKmh = 1;

    Autopilot(VehicleController& vehicle, bool reverse);
    // Sets the vehicle's inputs for this frame; true once it stands at the target.
    bool drive(const Vec3& target);
    // Gives the vehicle back to its driver.
    void release();
    // Metres from the target on the ground plane.
    float distanceTo(const Vec3& target) const;

private:
    // A trailer hitched to the vehicle, seen on the ground plane.
    struct Trailer {
        Vec3 axle{0, 0, 0};
        Vec3 forward{0, 0, 1}, right{1, 0, 0};
        float length = 1;      // hitch pin to axle
        float hitchAngle = 0;  // radians, positive with the truck turned to the trailer's right
    };
    std::optional<Trailer> trailerView(const Vec3& forward) const;
    // Steer angle in degrees that backs the trailer toward the target.
    float trailerSteer(const Trailer& trailer, const Vec3& toTarget);
    // Steering (-1..1) that pulls forward onto the line the trailer is backed along.
    float pullOntoLine(const Vec3& target) const;

    VehicleController& vehicle_;
    bool reverse_;
    float wheelbase_ = 3;
    float rearAxle_ = -1.5f;  // along the vehicle from its origin
    int stuckFrames_ = 0;
    float backingOff_ = 0;     // metres still to pull away before trying again
    Vec3 backOffFrom_{0, 0, 0};
    // The line a trailer is backed along (the way from the start to the target), once set.
    Vec3 line_{0, 0, -1};
    bool lineSet_ = false;
};

}  // namespace hb::engine
