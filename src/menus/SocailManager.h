#pragma once
// The main menu's social buttons: web pages, the way into the levels through the loading
// screen, and the exit confirmation.
#include <string>

#include "platform/Component.h"

namespace hb {

class SocailManager : public Component {
public:
    Ref<GameObject> loading;
    Ref<GameObject> exitPanal;

    void start() override;

    void more(const std::string& link);
    void privacy(const std::string& link);
    void rateUs(const std::string& link);
    void gotoLevel(const std::string& levelName);
    void getUserName();
    void exit();
    void yes();
    void no();
    void quitGame();
    void showRewardVideo() {}

    static void describe(Describer<SocailManager>& d);
};

}  // namespace hb
