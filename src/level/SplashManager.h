#pragma once
// The splash screen: shows the game's title for a moment, then opens the main menu.
#include "platform/Component.h"

namespace hb {

class SplashManager : public hb::Component {
public:
    void start() override;
    void startGame();

    static void describe(hb::Describer<SplashManager>& d);
};

}  // namespace hb
