#pragma once
// A scenery piece that bobs up and down between two world heights.
#include "platform/Component.h"

namespace hb {

class SnowManMove : public Component {
public:
    float Uperlimit = 0;   // world height where it turns down
    float Lowerlimit = 0;  // world height where it turns up
    float MoveSpeed = 0;   // metres per second
    bool moveUpward = false;
    bool movedownward = true;

    static void describe(Describer<SnowManMove>& d);
    void update() override;

private:
    void move(float sign);
};

}  // namespace hb
