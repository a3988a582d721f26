#pragma once
// The reset: puts the truck back at the last checkpoint once the trailer is coupled, with the
// trailer brought along behind it, or at the level's spawn point before that; either way the
// vehicle stands at rest.
#include "platform/Component.h"

namespace hb {

class checkPointgeter;

class resetPlayer : public Component {
public:
    Ref<GameObject> currentCheckPoint;  // the last checkpoint passed
    Ref<GameObject> currentPlayer;      // the current truck, taken 0.5 s after the start
    Ref<checkPointgeter> checkpointergetter;

    void getCurrentTruck();
    void resetMe();

    static void describe(Describer<resetPlayer>& d);
    void start() override;
};

}  // namespace hb
