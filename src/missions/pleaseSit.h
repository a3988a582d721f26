#pragma once
// A seat's trigger: the boarding passenger whose seat this is sits down here while the door is
// open, rides with the bus from then on, and tells its stop one more is aboard.
#include "platform/Component.h"

namespace hb {

class pleaseSit : public Component {
public:
    int seat = 0;  // matched against the passenger's mySeatIndex

    static void describe(Describer<pleaseSit>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
