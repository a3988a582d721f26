#pragma once
// The kit car's orbit camera: the mouse swings the main camera round a point of the car and
// the scroll wheel moves it nearer or further, with a short smoothing so the view glides.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace hb {

class car;

class cameraControl : public hb::Component {
public:
    hb::Ref<car> car1;
    hb::Ref<hb::GameObject> target;  // the point orbited
    float xSpeed = 0;
    float ySpeed = 0;
    float zoomSpeed = 0.1f;
    float minValueY = -20;
    float maxValueY = 80;
    hb::Quat rotation{1, 0, 0, 0};
    hb::Vec3 position{0, 0, 0};
    float distance = 5;
    float x = 0;
    float y = 0;
    float tempX = 0;
    float tempY = 0;
    float smoothTime = 0.1f;
    float xSmooth = 0;
    float ySmooth = 0;

    void start() override;
    void update() override;

    static float ClampAngle(float angle, float min, float max);

    static void describe(hb::Describer<cameraControl>& d);
};

}  // namespace hb
