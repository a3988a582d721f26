#pragma once
// A piece of cargo: when it touches the ground ("env") it is left where it fell, the reset
// button goes away and the level fails three seconds later.
#include "platform/Component.h"

namespace hb {

class iamDown : public Component {
public:
    Ref<GameObject> resetbtn;  // the on-screen reset button, found by the name "reset"

    void fail();

    static void describe(Describer<iamDown>& d);
    void start() override;
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace hb
