#pragma once
// The kit car's chase camera: it swings behind the direction the car travels (not the way it
// points, so a slide shows the slide), widens its view and closes in a little with speed, and
// pulls in front of any wall between it and the car.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace hb {

class car;

class carCamera : public hb::Component {
public:
    hb::Ref<car> car1;
    hb::Ref<hb::GameObject> target;  // followed point; the body is its root object's
    float height = 1;
    float positionDamping = 3;  // kept for the scenes that set it; nothing reads it
    float velocityDamping = 3;
    float distance = 4;         // kept for the scenes that set it; nothing reads it
    int ignoreLayers = -1;
    hb::RaycastHit hit;
    hb::Vec3 prevVelocity{0, 0, 0};
    int raycastLayers = -1;
    hb::Vec3 currentVelocity{0, 0, 0};

    void start() override;
    void update() override;
    void lateUpdate() override;

    static void describe(hb::Describer<carCamera>& d);

private:
    hb::Rigidbody* rootBody() const;
};

}  // namespace hb
