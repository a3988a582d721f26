#include "menus/SettingPanel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Quality.h"

namespace hb {

namespace {
// What the list shows for a stored value: the option the game acts on.
using Shown = int (*)(int stored);
int asIs(int stored) { return stored; }
// "Sound" and "Music" are on only at 0: any other stored value silences them, so it shows "Off".
int onOff(int stored) { return stored == 0 ? 0 : 1; }

void showKey(const Ref<Dropdown>& dropdown, const char* key, Shown shown = asIs) {
    if (auto* d = dropdown.tryGet()) d->setValueWithoutNotify(shown(Prefs::getInt(key)));
}
void saveChoice(const Ref<Dropdown>& dropdown, const char* key, Shown shown = asIs) {
    Prefs::setInt(key, dropdown->value);
    showKey(dropdown, key, shown);
}
}  // namespace

void SettingPanel::awake() {
    showKey(SoundOnoffDropDown, "Sound", onOff);
    showKey(MusicOnOffDropDown, "Music", onOff);
    showKey(QualityDropDown, "Quality");
    showKey(DifficultyDropDown, "Difficulty");
}

void SettingPanel::SoundIndex() { saveChoice(SoundOnoffDropDown, "Sound", onOff); }
void SettingPanel::MusicIndex() { saveChoice(MusicOnOffDropDown, "Music", onOff); }

// The level is handed to the graphics at once; like every quality change it shows from the
// next scene on.
void SettingPanel::QualityIndex() {
    saveChoice(QualityDropDown, "Quality");
    Quality::setLevel(Prefs::getInt("Quality"));
}

void SettingPanel::DifficultyIndex() { saveChoice(DifficultyDropDown, "Difficulty"); }

void SettingPanel::BackBtn() {
    gameObject().setActive(false);
    mainPanel->setActive(true);
}

void SettingPanel::describe(Describer<SettingPanel>& d) {
    d.field("GenralPanel", &SettingPanel::GenralPanel);
    d.field("mainPanel", &SettingPanel::mainPanel);
    d.field("SoundOnoffDropDown", &SettingPanel::SoundOnoffDropDown);
    d.field("MusicOnOffDropDown", &SettingPanel::MusicOnOffDropDown);
    d.field("QualityDropDown", &SettingPanel::QualityDropDown);
    d.field("DifficultyDropDown", &SettingPanel::DifficultyDropDown);
    d.op("SoundIndex", &SettingPanel::SoundIndex);
    d.op("MusicIndex", &SettingPanel::MusicIndex);
    d.op("QualityIndex", &SettingPanel::QualityIndex);
    d.op("DifficultyIndex", &SettingPanel::DifficultyIndex);
    d.op("BackBtn", &SettingPanel::BackBtn);
}
HB_COMPONENT(SettingPanel);

}  // namespace hb
