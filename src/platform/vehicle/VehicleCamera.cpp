#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace hb {

void VehicleCamera::describe(Describer<VehicleCamera>& d) {
    d.field("playerCar", &VehicleCamera::playerCar);
    d.field("TPSHeight", &VehicleCamera::TPSHeight);
    d.field("TPSDistance", &VehicleCamera::TPSDistance);
    d.field("TPSLookHeight", &VehicleCamera::TPSLookHeight);
    d.field("smoothFollow", &VehicleCamera::smoothFollow);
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

void VehicleCamera::snap() {
    VehicleController* car = playerCar.tryGet();
    if (!car) return;
    transform().setPosition(desiredPosition(*car));
    transform().lookAt(car->transform().position() + Vec3(0, TPSLookHeight, 0));
}

void VehicleCamera::lateUpdate() {
    VehicleController* car = playerCar.tryGet();
    if (!car) return;
    const float t = 1 - std::exp(-smoothFollow * Time::deltaTime());
    transform().setPosition(math::lerp(transform().position(), desiredPosition(*car), t));
    transform().lookAt(car->transform().position() + Vec3(0, TPSLookHeight, 0));
}

}  // namespace hb
