#pragma once
// The soldier's on-screen buttons on the gameplay panel. Whichever player object the item store
// chose is played; the buttons reach it through the played soldier, so one set serves them all.
#include "platform/Component.h"

namespace hb {

class SoldierButtons : public Component {
public:
    void Fire();
    void Reload();
    void Grenade();
    void HealthKit();
    void Crouch();
    void Run();
    void NextWeapon();
    void Bomb();
    void Aim();

    static void describe(Describer<SoldierButtons>& d);
};

}  // namespace hb
