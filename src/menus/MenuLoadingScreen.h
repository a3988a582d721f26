#pragma once
// A plain loading screen for the menus: switching its object on loads the scene with build
// index `LoadingSceneIndex`, after resuming time. It stands where the level's LoadingManager
// will go; the scenes swap it for that one when it exists.
#include "platform/Component.h"

namespace hb {

class MenuLoadingScreen : public Component {
public:
    int LoadingSceneIndex = 0;

    void onEnable() override;

    static void describe(Describer<MenuLoadingScreen>& d);
};

}  // namespace hb
