#pragma once
// One entry of the item store; its position in the list is `indexofweapon`.
#include "platform/Describe.h"

namespace hb {

class GameObject;

struct Weapon {
    float price = 0;  // coins
    bool Locked = true;
    bool Selected = false;
    Ref<GameObject> LockedTitle;  // shown while the item is locked
    int indexofweapon = 0;

    static void describe(Describer<Weapon>& d);
};

}  // namespace hb
