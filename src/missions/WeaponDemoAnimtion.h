#pragma once
// Plays a named clip of the legacy animation on its own object, on request.
#include <string>

#include "platform/Component.h"

namespace hb {

class WeaponDemoAnimtion : public Component {
public:
    std::string DemoAnimation;  // the clip to play

    void PlayDemoAnimation();

    static void describe(Describer<WeaponDemoAnimtion>& d);
};

}  // namespace hb
