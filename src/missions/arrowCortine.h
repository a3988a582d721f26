#pragma once
// Road chevrons lit one after another, each for `waitTime` seconds, round and round.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace hb {

class arrowCortine : public Component {
public:
    Array<Ref<GameObject>> sets;
    float waitTime = 0;  // seconds between steps
    int index = 0;       // the next element to light

    static void describe(Describer<arrowCortine>& d);
    void start() override;

private:
    Routine lightInTurn();
};

}  // namespace hb
