#pragma once
// Turns a menu camera (or any object) about its own up axis.
#include "platform/Component.h"

namespace hb {

class CameraRotate : public Component {
public:
    float speed = 0;  // degrees per second

    void update() override;

    static void describe(Describer<CameraRotate>& d);
};

}  // namespace hb
