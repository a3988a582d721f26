#pragma once
// An object that bobs up and down between two world heights: it starts downward, turns at the
// lower limit, rises to the upper limit and repeats.
#include "platform/Component.h"

namespace hb {

class SnowManMove : public Component {
public:
    float Uperlimit = 0;   // world heights
    float Lowerlimit = 0;
    float MoveSpeed = 0;   // units per second
    bool moveUpward = false;
    bool movedownward = true;

    void update() override;

    static void describe(Describer<SnowManMove>& d);

private:
    void move(float direction);
};

}  // namespace hb
