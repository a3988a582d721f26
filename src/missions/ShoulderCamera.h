#pragma once
// The camera over the played soldier's right shoulder, turned with the soldier's heading and
// the view's pitch. A ray from the soldier's head to where the camera would stand brings it in
// front of any wall or crate in between, so the view never looks through them. Holding the
// right mouse button (or the aim button) narrows the view for aiming.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

class ShoulderCamera : public Component {
public:
    Vec3 Offset{1.25f, 0.8f, -4.4f};  // from the head: right, up, back (metres)
    float HeadHeight = 0.6f;          // above the soldier's centre, standing
    float CrouchHeadHeight = 0.15f;
    float WallGap = 0.25f;            // kept between the camera and the wall it backs onto
    float FieldOfView = 60;
    float AimFieldOfView = 38;
    bool Aiming = false;
    bool Blocked = false;  // a wall stood between the head and the camera this frame

    static inline bool touchAim = false;

    void lateUpdate() override;
    void HoldAim(bool held) { touchAim = held; }
    static void describe(Describer<ShoulderCamera>& d);
};

}  // namespace hb
