#pragma once
// Turns a menu display object about its Y axis at 100 degrees per second.
#include "platform/Component.h"

namespace hb {

class Rotate : public Component {
public:
    Vec3 angle{0, 0, 0};  // Euler angles in degrees

    void start() override;
    void update() override;

    static void describe(Describer<Rotate>& d);
};

}  // namespace hb
