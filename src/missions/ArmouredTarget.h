#pragma once
// A tank or an ammunition room: armoured hit points on the same object that only a rocket or
// a planted bomb get through. Destroyed, it burns black and counts as the level's task done.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class ArmouredTarget : public Component {
public:
    bool IsTask = true;     // destroying it is one of the level's tasks
    float Size = 2.5f;      // metres from its middle to its side, for planting a bomb on it
    bool Destroyed = false;
    std::string Notification;  // a line shown for five seconds when it goes up, or ""

    void update() override;
    static void describe(Describer<ArmouredTarget>& d);
};

}  // namespace hb
