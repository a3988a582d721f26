#pragma once
// A hostage of a template level. Once the player comes within reach the hostage is found (a
// task done, if it is one) and follows the player, a couple of metres behind. Given an escape
// helicopter, the hostage reaching it starts the helicopter and counts the escape.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Hostage : public Component {
public:
    float Reach = 2.5f;          // metres at which the player finds the hostage
    float FollowDistance = 2.0f;
    float Speed = 7.5f;         // a little faster than the player runs
    bool IsTask = true;          // being found counts as a task
    Ref<GameObject> EscapeHelicopter;  // the helicopter the hostage is led to, if any
    float BoardReach = 6.0f;     // metres from the helicopter at which the hostage boards
    bool Following = false;
    bool Boarded = false;

    void update() override;
    static void describe(Describer<Hostage>& d);
};

}  // namespace hb
