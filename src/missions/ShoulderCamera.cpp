/*
 * Derives the camera's place and angle from the position, Pitch, Yaw and Crouching that
 * SoldierMovement keeps up to date. A ray from the head pulls the camera in when something blocks
 * the way, and the aim state then picks the field of view. With no active soldier the camera stays
 * where it was.
 */
#include "missions/ShoulderCamera.h"

#include "shared/ShooterLayers.h"
#include "missions/SoldierMovement.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Render.h"

namespace hb {

void ShoulderCamera::lateUpdate() {
    SoldierMovement* soldier = SoldierMovement::current.tryGet();
    if (!soldier || !soldier->gameObject().activeInHierarchy()) return;
    const Vec3 head = soldier->transform().position() +
                      Vec3(0, soldier->Crouching ? CrouchHeadHeight : HeadHeight, 0);
    const Quat view = math::euler({soldier->Pitch, soldier->Yaw, 0});
    Vec3 wanted = head + view * Offset;
    const Vec3 out = wanted - head;
    const float reach = glm::length(out);
    RaycastHit hit;
    // The ray runs WallGap past the wanted place, so a wall just behind the camera counts as well.
    Blocked = reach > 1e-4f &&
              Physics::raycast(head, out / reach, reach + WallGap, hit, shooter::kAllButPlayer);
    // A hit at 3 m with a gap of 0.25 puts the camera 2.75 m from the head; the 0.1 floor keeps a
    // very near wall from pushing it through to the other side of the head.
    if (Blocked) wanted = head + out / reach * std::max(0.1f, hit.distance - WallGap);
    transform().setPosition(wanted);
    transform().setRotation(view);
    // The mouse button counts only while the pointer is captured, so a click in a menu does not
    // aim.
    Aiming = touchAim || (Input::pointerCaptured() && Input::getMouseButton(1));
    if (Camera* lens = getComponent<Camera>()) lens->fieldOfView = Aiming ? AimFieldOfView : FieldOfView;
}

void ShoulderCamera::describe(Describer<ShoulderCamera>& d) {
    d.field("Offset", &ShoulderCamera::Offset);
    d.shared("touchAim", &ShoulderCamera::touchAim);
    d.field("HeadHeight", &ShoulderCamera::HeadHeight);
    d.field("CrouchHeadHeight", &ShoulderCamera::CrouchHeadHeight);
    d.field("WallGap", &ShoulderCamera::WallGap);
    d.field("FieldOfView", &ShoulderCamera::FieldOfView);
    d.field("AimFieldOfView", &ShoulderCamera::AimFieldOfView);
    d.field("Aiming", &ShoulderCamera::Aiming);
    d.field("Blocked", &ShoulderCamera::Blocked);
    d.op("HoldAim", &ShoulderCamera::HoldAim);
}
HB_COMPONENT(ShoulderCamera);

}  // namespace hb
