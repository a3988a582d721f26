#pragma once
// The settings panel: four drop-downs for "Sound", "Music", "Quality" and "Difficulty", each
// saved the moment it changes.
#include "platform/Component.h"
#include "platform/ui/Dropdown.h"

namespace hb {

class SettingPanel : public Component {
public:
    Ref<GameObject> GenralPanel;
    Ref<GameObject> mainPanel;
    Ref<Dropdown> SoundOnoffDropDown;
    Ref<Dropdown> MusicOnOffDropDown;
    Ref<Dropdown> QualityDropDown;
    Ref<Dropdown> DifficultyDropDown;

    void awake() override;

    void SoundIndex();
    void MusicIndex();
    void QualityIndex();
    void DifficultyIndex();
    void BackBtn();

    static void describe(Describer<SettingPanel>& d);
};

}  // namespace hb
