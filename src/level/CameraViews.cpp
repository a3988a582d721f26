/*
 * Keeps one view number and moves the driving camera to suit it. Input and the buttons end in
 * setView, which saves the number and calls apply to switch the label, the mirrors and the follow
 * camera. From then on lateUpdate places the camera each frame for the cab and top views, while in
 * the follow view it steps aside for the VehicleCamera on the same object. The coach is looked up
 * again whenever it is needed, so a change of truck is picked up by itself.
 */
#include "level/CameraViews.h"

#include <array>

#include <fmt/format.h>

#include "level/TruckSwitchManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

namespace {
// Indexed by the View values, so the order here must stay that of the enum.
constexpr std::array<const char*, CameraViews::ViewCount> kNames = {"Follow", "Cab", "Top"};
// Size of a coach without a box of its own: a city bus.
constexpr hb::Vec3 kDefaultBody{2.5f, 3.2f, 10.8f};
}  // namespace

// Any number outside the views gives "?", so the array is never read past its ends.
std::string CameraViews::nameOf(int which) {
    return which >= 0 && which < ViewCount ? kNames[static_cast<std::size_t>(which)] : "?";
}

// A saved number outside the views falls back to Follow. The fallback is not written back to the
// save.
void CameraViews::start() {
    const int saved = hb::Prefs::getInt(kPrefKey);
    view = saved >= 0 && saved < ViewCount ? saved : Follow;
    apply(true);
}

void CameraViews::update() {
    if (hb::Input::getKeyDown(hb::Key::C)) nextView();
}

// Wraps round after the last view: from Top, (2 + 1) % 3 gives 0, Follow.
void CameraViews::nextView() { setView((view + 1) % ViewCount); }

// A refused index returns before anything is touched, so the current view and the saved one both
// stay.
void CameraViews::setView(int which) {
    if (which < 0 || which >= ViewCount) {
        hb::Log::error(fmt::format("CameraViews: there is no view {} (0 follow, 1 cab, 2 top)", which));
        return;
    }
    view = which;
    hb::Prefs::setInt(kPrefKey, view);
    apply(true);
}

hb::VehicleController* CameraViews::car() const {
    if (TruckSwitchManager* ts = TruckSwitchManager::instance.tryGet())
        if (hb::GameObject* truck = ts->currentTruck.tryGet()) return truck->getComponent<hb::VehicleController>();
    return nullptr;
}

// Only one of the two may move the camera: the VehicleCamera is enabled just for Follow, the view
// in which lateUpdate returns early. With both at work they would overwrite each other's position.
void CameraViews::apply(bool snap) {
    if (hb::Text* t = viewText.tryGet()) t->text = nameOf(view);
    if (hb::GameObject* m = mirrors.tryGet()) m->setActive(view == Cab);
    hb::VehicleCamera* follow = getComponent<hb::VehicleCamera>();
    if (!follow) return;
    // Read before setEnabled changes it, so that a follow camera coming back on is snapped even
    // when the caller did not ask for it.
    const bool wasOn = follow->enabled();
    follow->setEnabled(view == Follow);
    if (view == Follow && (snap || !wasOn)) follow->snap();
}

// Without a current truck that has a VehicleController the camera keeps its last place.
void CameraViews::lateUpdate() {
    if (view == Follow) return;
    hb::VehicleController* c = car();
    if (!c) return;
    const hb::Transform& body = c->transform();
    hb::Vec3 size = kDefaultBody, centre{0, kDefaultBody.y / 2, 0};
    if (auto* box = c->getComponent<hb::BoxCollider>()) {
        size = box->size;
        centre = box->center;
    }
    // Height of the roof in the coach's own space. For the default body it is 1.6 + 3.2 / 2 = 3.2.
    const float top = centre.y + size.y / 2;
    if (view == Cab) {
        // With the default body and settings the eye is at height 3.2 * 0.72 = 2.304 and at z =
        // 5.4 + 0.25 = 5.65, a quarter of a metre ahead of the front end.
        const hb::Vec3 eye{0, top * cabEyeShare, centre.z + size.z / 2 - cabSetBack};
        transform().setPosition(body.transformPoint(eye));
        // Level with the road ahead, a little down, turning with the coach.
        transform().lookAt(body.transformPoint(eye + hb::Vec3(0, -1.2f, 12)), body.up());
        placeMirrors(body, size, centre);
        return;
    }
    // From above: the coach's heading points up the screen.
    hb::Vec3 heading = body.forward();
    // Flattened so that a slope does not tilt the view. A coach standing on its nose or tail
    // leaves almost no length to normalise, so world forward is used instead of dividing by nearly
    // zero.
    heading.y = 0;
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : hb::Vec3(0, 0, 1);
    const hb::Vec3 middle = body.position() + heading * topAhead;
    transform().setPosition(middle + hb::Vec3(0, topHeight, 0) - heading * 0.01f);
    // The heading serves as the up direction because the world's up lies almost along the line of
    // sight here and could not fix the picture's rotation.
    transform().lookAt(middle, heading);
}

// The side factor of -1 or 1 mirrors one set of offsets to both sides. For the default body the
// eyes stand at x = 1.25 + 0.3 = 1.55 either way, height 3.2 * 0.7 = 2.24 and z = 5.4 - 0.8 = 4.6.
// A mirror that is not wired is skipped without affecting the other.
void CameraViews::placeMirrors(const hb::Transform& body, hb::Vec3 size, hb::Vec3 centre) {
    const float front = centre.z + size.z / 2, high = (centre.y + size.y / 2) * 0.7f;
    for (auto [eye, side] : {std::pair{mirrorLeft.tryGet(), -1.0f}, std::pair{mirrorRight.tryGet(), 1.0f}}) {
        if (!eye) continue;
        const hb::Vec3 at{side * (size.x / 2 + mirrorOut), high, front - 0.8f};
        eye->transform.setPosition(body.transformPoint(at));
        // Back along the side, turned a little outward and down, as a driver sets a mirror.
        eye->transform.lookAt(body.transformPoint(at + hb::Vec3(side * 1.2f, -0.6f, -12)), body.up());
    }
}

void CameraViews::describe(hb::Describer<CameraViews>& d) {
    d.field("view", &CameraViews::view);
    d.field("viewText", &CameraViews::viewText);
    d.field("cabEyeShare", &CameraViews::cabEyeShare);
    d.field("cabSetBack", &CameraViews::cabSetBack);
    d.field("topHeight", &CameraViews::topHeight);
    d.field("topAhead", &CameraViews::topAhead);
    d.field("mirrors", &CameraViews::mirrors);
    d.field("mirrorLeft", &CameraViews::mirrorLeft);
    d.field("mirrorRight", &CameraViews::mirrorRight);
    d.field("mirrorOut", &CameraViews::mirrorOut);
    d.op("nextView", &CameraViews::nextView);
    d.op("setView", &CameraViews::setView);
}
HB_COMPONENT(CameraViews);

}  // namespace hb
