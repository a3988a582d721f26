#pragma once
// Plays the weapon's demonstration clip on its own object's legacy animation, on request.
#include <string>

#include "platform/Component.h"

namespace hb {

class WeaponDemoAnimtion : public Component {
public:
    std::string DemoAnimation;  // the clip's name

    void PlayDemoAnimation();

    static void describe(Describer<WeaponDemoAnimtion>& d);
};

}  // namespace hb
