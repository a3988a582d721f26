#pragma once
// Hands the kit car's steering-wheel turn to the driver's hands, so the arms in the cockpit
// view follow the wheel the player turns.
#include "platform/Component.h"

namespace hb {

class car;
class hands;

class handsFollowWheel : public hb::Component {
public:
    hb::Ref<car> car1;
    hb::Ref<hands> driverHands;

    void update() override;
    static void describe(hb::Describer<handsFollowWheel>& d);
};

}  // namespace hb
