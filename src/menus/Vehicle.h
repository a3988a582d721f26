#pragma once
// One entry of the vehicle store. `Name` is also the preference key of its ownership flag, so
// renaming an entry makes the store treat it as not owned.
#include <string>

#include "platform/Describe.h"

namespace hb {

class GameObject;

struct Vehicle {
    Ref<GameObject> CarObject;  // the display model
    std::string Name;
    int price = 0;
    bool isLocked = false;
    float speed = 0;  // 0..100
    float power = 0;
    float handeling = 0;

    static void describe(Describer<Vehicle>& d);
};

}  // namespace hb
