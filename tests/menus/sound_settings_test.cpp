// The saved sound and music choices applied in a scene, the menu music that lives through the
// first scenes, the quality a fresh save starts on, and the menu turntable.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "menus/MusicManager.h"
#include "menus/Rotate.h"
#include "menus/SettingController.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Quality.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace hb {
namespace {

using menutest::MenuScene;

// Neither source plays on awake, so a source found playing in these tests was started by
// SettingController. Both the menu clip and the gameplay clip are set, which makes the controller
// choose between them.
const char* kSoundScene = R"({"name": "sound", "objects": [
  {"name": "Music", "tag": "BGMusic", "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"name": "Settings", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "SettingController", "MainManueClip": "menuMusic", "GamePlayClip": "gameplayMusic",
     "BgMusicValume": 0.4, "OnButtonPressSource": ".", "ButtonPressClip": "click"}]}
]})";

class SoundSettings : public ::testing::Test {
protected:
    MenuScene s;
    AudioSource& music() { return s.get<AudioSource>("Music"); }
    SettingController& settings() { return s.get<SettingController>("Settings"); }
};

struct SoundCase {
    const char* name;
    int sound;
    int music;
    float timeScale;
    float volume;   // master volume after a frame
    bool playing;   // background music
};

class SoundChoices : public SoundSettings, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundChoices, SetTheMasterVolumeAndTheMusic) {
    const auto& c = GetParam();
    Prefs::setInt("Sound", c.sound);
    Prefs::setInt("Music", c.music);
    // Half volume is neither of the expected results, 0 and 1, so the check passes only if the
    // controller really writes the master volume.
    AudioListener::volume = 0.5f;
    s.load(kSoundScene);
    // The scale is set after the load, so in the paused case the music has already started at
    // normal speed before time stops.
    Time::setTimeScale(c.timeScale);
    s.frames(2);
    EXPECT_FLOAT_EQ(AudioListener::volume, c.volume);
    EXPECT_EQ(music().isPlaying(), c.playing);
    Time::setTimeScale(1);
}

// A stored 0 means on, and both 1 and 2 count as off. A pause brings the master volume to 0 but
// leaves the music playing, so isPlaying stays true in the last case.
INSTANTIATE_TEST_SUITE_P(Values, SoundChoices,
                         ::testing::Values(SoundCase{"allOn", 0, 0, 1, 1, true},
                                           SoundCase{"soundOff", 1, 0, 1, 0, true},
                                           SoundCase{"soundTwoIsOff", 2, 0, 1, 0, true},
                                           SoundCase{"musicOff", 0, 1, 1, 1, false},
                                           SoundCase{"pausedSilences", 0, 0, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundSettings, SoundOffStaysSilentAfterTheGameResumes) {
    Prefs::setInt("Sound", 1);
    s.load(kSoundScene);
    // While paused the volume is 0 whatever the choice, so only the frames after the resume show
    // that the saved choice still holds.
    Time::setTimeScale(0);
    s.frames(3);
    Time::setTimeScale(1);
    s.frames(3);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0);
}

TEST_F(SoundSettings, AChangeOfMusicTakesEffectInTheNextFrame) {
    s.load(kSoundScene);
    ASSERT_TRUE(music().isPlaying());
    Prefs::setInt("Music", 1);
    // With a single frame between the write and the check, the controller has to read the saved
    // choice again while the scene runs, not only at its start.
    s.frames(1);
    EXPECT_FALSE(music().isPlaying());
    Prefs::setInt("Music", 0);
    s.frames(1);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundSettings, TheMusicSourceLoopsTheGameplayClipWhenBothAreSet) {
    s.load(kSoundScene);
    ASSERT_TRUE(music().clip);
    EXPECT_EQ(music().clip->name(), "gameplayMusic");
    EXPECT_TRUE(music().loop);
    EXPECT_FLOAT_EQ(music().volume, 0.4f);
}

TEST_F(SoundSettings, WithoutMusicObjectTheSoundStillApplies) {
    std::string json = kSoundScene;
    // The search includes the quotes: 7 letters and 2 quotes make the 9 characters replaced, and
    // the match is the tag, not BgMusicValume. With the tag gone, the controller has no music
    // source to find.
    json.replace(json.find("\"BGMusic\""), 9, "\"Untagged\"");
    Prefs::setInt("Sound", 1);
    s.load(json);
    s.frames(2);
    EXPECT_FALSE(settings().BGMusic);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0);
    settings().MusicOn();  // nothing to play, nothing breaks
}

TEST_F(SoundSettings, TheButtonClickSoundsOnlyWithSoundOn) {
    s.load(kSoundScene);
    auto& clickSource = s.get<AudioSource>("Settings");
    settings().PlayOnButtonPress();
    EXPECT_TRUE(clickSource.isPlaying());
    // Stopped by hand, so that a source playing below could only come from the second press.
    clickSource.stop();
    Prefs::setInt("Sound", 1);
    // No frame runs after the change, so PlayOnButtonPress has to go by the saved sound choice at
    // the moment of the press.
    settings().PlayOnButtonPress();
    EXPECT_FALSE(clickSource.isPlaying());
}

TEST_F(SoundSettings, TheSavedQualityIsHandedToTheGraphicsAtStart) {
    Prefs::setInt("Quality", 1);
    s.load(kSoundScene);
    EXPECT_EQ(Quality::level(), 1);
}

// Without a window nothing is drawn to measure: a fresh save takes the fixed level and says so.
TEST_F(SoundSettings, AFreshSaveWithNothingDrawnStartsOnTheFixedLevel) {
    ASSERT_FALSE(Prefs::hasKey("Quality"));
    Log::clearCaptured();
    s.load(kSoundScene);
    // The chosen level is saved as well as applied, so the next start finds the key.
    EXPECT_EQ(Prefs::getInt("Quality"), Quality::kUnmeasuredLevel);
    EXPECT_EQ(Quality::level(), Quality::kUnmeasuredLevel);
    EXPECT_TRUE(Log::contains("quality chosen for this machine: High (not measured: nothing is drawn)"));
}

// ---- menu music across scenes ----

TEST(MenuMusic, ASecondCopyEnteringAMenuSceneRemovesItself) {
    MenuScene s;
    s.open("startMenu");
    MusicManager* first = MusicManager::instance.tryGet();
    ASSERT_NE(first, nullptr);
    s.open("Garage");
    EXPECT_EQ(MusicManager::instance.tryGet(), first);
    // The start menu scene brings its own MenuMusic object, which here meets the first one, still
    // alive.
    s.open("startMenu");
    s.frames(1);
    int copies = 0;
    // Objects marked destroyed may still be in the list, so they are passed over.
    for (GameObject* o : s.world.objects())
        if (!o->destroyed() && o->name == "MenuMusic") ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(MusicManager::instance.tryGet(), first);
}

TEST(MenuMusic, EndsInTheFirstSceneAfterTheMenus) {
    MenuScene s;
    s.open("startMenu");
    ASSERT_TRUE(MusicManager::instance);
    s.open("gameplay");
    s.frames(1);
    EXPECT_FALSE(MusicManager::instance);
}

// ---- turntable ----

TEST(Turntable, RotateTurnsAHundredDegreesASecondAboutY) {
    MenuScene s;
    s.load(R"({"name": "t", "objects": [{"name": "Badge", "rotation": [0, 10, 0], "components": [{"type": "Rotate"}]},
                                          {"name": "Plate", "components": [{"type": "RotateAround", "Speed": 30}]},
                                          {"name": "Cam", "components": [{"type": "CameraRotate", "speed": -20}]}]})");
    // The load itself has already run one frame, which the expected angles must include.
    s.frames(30);  // 31 frames in all
    const float seconds = 31 * menutest::kFrame;
    EXPECT_NEAR(s.get<Rotate>("Badge").angle.y, 10 + 100 * seconds, 0.01f);
    EXPECT_NEAR(s.at("Plate").transform.eulerAngles().y, 30 * seconds, 0.05f);
    // Angles are reported from 0 to 360, so a turn of -20 degrees a second reads as 360 minus the
    // way turned: 340 after one second.
    EXPECT_NEAR(s.at("Cam").transform.eulerAngles().y, 360 - 20 * seconds, 0.05f);
    Time::setTimeScale(0);
    const float before = s.get<Rotate>("Badge").angle.y;
    s.frames(10);
    EXPECT_FLOAT_EQ(s.get<Rotate>("Badge").angle.y, before);
    Time::setTimeScale(1);
}

}  // namespace
}  // namespace hb
