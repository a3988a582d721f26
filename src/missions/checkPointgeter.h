#pragma once
// The reset button's relay to the reset of the truck in use.
#include "platform/Component.h"

namespace hb {

class resetPlayer;

class checkPointgeter : public Component {
public:
    Ref<resetPlayer> resetPlayr;  // filled in by the reset half a second after the start

    void resetMe();

    static void describe(Describer<checkPointgeter>& d);
};

}  // namespace hb
