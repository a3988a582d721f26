#pragma once
// Buttons of a front screen: play goes on to scene 2, back returns to scene 1, and the daily
// reward panel can be opened.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class loadNextScene : public hb::Component {
public:
    hb::Ref<hb::GameObject> DailyRewardPanel;

    void PlayBtnClick();
    void BackBtnClick();
    void ShowDailyRewardPanel();
    void RevealAchievement(int index);  // achievements are not kept; does nothing

    static void describe(hb::Describer<loadNextScene>& d);
};

}  // namespace hb
