#pragma once
// The follow camera of the vehicle package: stays behind and above the followed vehicle and
// looks at it, easing toward its place so turns and bumps do not jerk the view. It moves its
// own object; drawing from it is the renderer's business.
#include "platform/Component.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

class VehicleCamera : public Component {
public:
    Ref<VehicleController> playerCar;
    float TPSHeight = 4;     // metres above the vehicle
    float TPSDistance = 9;   // metres behind it
    float TPSLookHeight = 1.5f;  // the point looked at, above the vehicle's origin
    float smoothFollow = 5;  // how fast the camera catches up, per second
    // Room kept between the camera and anything solid (a trailer waiting to be coupled, a wall,
    // a container): a camera whose view of the vehicle is blocked rises, up to `maxRise`
    // metres, and failing that comes in along its line of sight; one standing just above a
    // roof rises until it is this far above it.
    float clearance = 2.5f;
    float maxRise = 6;

    void setTarget(VehicleController* vehicle);
    // Jumps to its place behind the vehicle at once.
    void snap();

    static void describe(Describer<VehicleCamera>& d);
    void lateUpdate() override;

private:
    Vec3 desiredPosition(const VehicleController& car) const;
    // `wanted`, moved where the camera sees the vehicle's look point past every collider and
    // keeps `clearance` above what lies under it.
    Vec3 clearPosition(const VehicleController& car, const Vec3& wanted) const;
};

}  // namespace hb
