#pragma once
// Something the player picks up by walking into it: a weapon (the SMG, the RPG, the remote
// bomb, or spare rounds) and/or a mission item such as the secret documents. A pickup that is
// the level's task counts it done on the enemy counter.
#include <string>

#include "platform/Component.h"

namespace hb {

class Collider;

class MissionPickup : public Component {
public:
    int Weapon = -1;   // a WeaponKind handed over, -1 for none
    int Rounds = 0;    // spare rounds with it
    bool IsTask = false;
    bool Taken = false;

    void onTriggerEnter(Collider& other) override;
    static void describe(Describer<MissionPickup>& d);
};

}  // namespace hb
