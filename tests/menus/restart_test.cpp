// The game started twice on one preference file, as a player would: the consent question is
// asked on the first start only, and the settings chosen then are there on the second.
#include <gtest/gtest.h>

#include "support/SaveFolder.h"

namespace {

TEST(Restart, ConsentIsAskedOnceAndSettingsAreKept) {
    const hb::test::SaveFolder save("haulbay_restart");

    const hb::test::ProgramRun first = save.play("first", R"(frames 1
expect scene consent
expect active /Canvas/PrivacyPenal true
click /Canvas/PrivacyPenal/RejectButton
until scene splash 2.2
scene startMenu
click /Canvas/StartPanel/SettingsButton
set SettingPanel.SoundOnoffDropDown.value 1
call SettingPanel.SoundIndex
set SettingPanel.DifficultyDropDown.value 1
call SettingPanel.DifficultyIndex
set SettingPanel.QualityDropDown.value 3
call SettingPanel.QualityIndex
)");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const hb::test::ProgramRun second = save.play("second", R"(frames 1
expect scene consent
expect active /Canvas/PrivacyPenal false
expect pref "GDPRPenal" 1
expect pref "AdmobGdpr" 0
wait 1.9
expect scene consent
until scene splash 0.3
expect pref "Sound" 1
expect pref "Difficulty" 1
expect pref "Quality" 3
scene startMenu
click /Canvas/StartPanel/SettingsButton
expect text /Canvas/SettingPanel/SoundDropdownRow/SoundDropdown/Label "Off"
expect text /Canvas/SettingPanel/DifficultyDropdownRow/DifficultyDropdown/Label "Medium"
expect text /Canvas/SettingPanel/QualityDropdownRow/QualityDropdown/Label "Ultra"
expect text /Canvas/SettingPanel/MusicDropdownRow/MusicDropdown/Label "On"
expect field AudioListener.volume 0
)");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

}  // namespace
