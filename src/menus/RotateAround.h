#pragma once
// The menu turntable: turns its object about the world's up axis.
#include "platform/Component.h"

namespace hb {

class RotateAround : public Component {
public:
    float Speed = 50;  // degrees per second

    void update() override;

    static void describe(Describer<RotateAround>& d);
};

}  // namespace hb
