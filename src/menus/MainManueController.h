#pragma once
// The main menu's panels: the start panel, the panel that follows the play button, settings,
// store and the exit confirmation, and the three web-page buttons guarded by the connectivity
// check.
#include <string>

#include "platform/Component.h"

namespace hb {

class MainManueController : public Component {
public:
    static inline Ref<MainManueController> share;
    Ref<GameObject> NextPanel;
    Ref<GameObject> CurrentPanel;
    Ref<GameObject> SettingPanel;
    std::string MoreGamesURL;
    std::string RateUSURL;
    std::string PrivacyPolicyURL;
    Ref<GameObject> StorePanel;
    Ref<GameObject> Exitpanel;

    void start() override;
    void update() override;

    void PlayButtonClick();
    void MoreGamesBtnClick();
    void RateUsBtnClick();
    void PrivacyBtnClick();
    void ShareBtnClick() {}
    void SettingBtnClick();
    void StoreBtnClick();
    void QuitBtnClick();
    void YesExit();
    void NoExit();
    void Awkake();

    static void describe(Describer<MainManueController>& d);

private:
    // The entry choice between the start panel and NextPanel, driven by "ShowLevels".
    void choosePanel();
    void openGuarded(const std::string& url);
};

}  // namespace hb
