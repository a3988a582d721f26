#pragma once
// A checkpoint on the road: the truck passing through it makes it the place the reset button
// puts the truck back to.
#include "platform/Component.h"

namespace hb {

class resetPlayer;

class iAmCheckPoint : public Component {
public:
    Ref<resetPlayer> mReset;

    static void describe(Describer<iAmCheckPoint>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
