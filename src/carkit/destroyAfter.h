#pragma once
// Removes its object once `destroyTime` seconds of game time have passed (skid-mark pieces).
#include "platform/Component.h"

namespace hb {

class destroyAfter : public hb::Component {
public:
    float destroyTime = 5;
    float timer = 0;

    void update() override;
    static void describe(hb::Describer<destroyAfter>& d);
};

}  // namespace hb
