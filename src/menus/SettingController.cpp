/*
 * Turns the saved "Sound", "Music" and "Quality" values into engine state. start prepares the
 * music source, applies the choices once and picks a quality level if none is saved. update then
 * reads sound and music again every frame, so a value saved elsewhere takes effect without a call
 * to this class. For both of them 0 means on and any other value means off. Sound acts on the
 * listener's volume, while music plays or stops the BGMusic source.
 */
#include "menus/SettingController.h"

#include <fmt/format.h>

#include "menus/SettingPanel.h"
#include "platform/AudioListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Quality.h"
#include "platform/Time.h"

namespace hb {

namespace {
// Saves the level the measured frame times choose and says why in the log.
void saveMeasuredQuality(const std::vector<float>& ms) {
    const int chosen = Quality::levelForFrameTimes(ms);
    if (!ms.empty()) {
        std::string measured;
        for (std::size_t i = 0; i < ms.size(); ++i)
            measured += fmt::format("{}{} {:.1f}ms", i ? ", " : "", Quality::names()[i], ms[i]);
        Log::info("frame times measured: " + measured);
    }
    Prefs::setInt("Quality", chosen);
    const std::string& name = Quality::names()[static_cast<std::size_t>(chosen)];
    // Times are matched to levels by position in Quality::names(), so a chosen level at or past
    // the end of ms has no time to report. With an empty ms that is true of any level.
    if (static_cast<std::size_t>(chosen) < ms.size())
        Log::info(fmt::format("quality chosen for this machine: {} ({:.1f}ms a frame)", name,
                              ms[static_cast<std::size_t>(chosen)]));
    else
        Log::info(fmt::format("quality chosen for this machine: {} (not measured: nothing is drawn)", name));
    Quality::setLevel(chosen);
}
}  // namespace

// The controller that awakes last replaces the earlier one as _Instance.
void SettingController::awake() { _Instance = Ref<SettingController>(this); }

void SettingController::start() {
    // A tagged object takes precedence over the source set in the field; if none is found, the
    // field keeps its value.
    if (GameObject* music = findWithTag("BGMusic")) BGMusic = Ref<AudioSource>(music->getComponent<AudioSource>());
    if (auto* source = BGMusic.tryGet()) {
        source->playOnAwake = true;
        source->loop = true;
        source->volume = BgMusicValume;
        if (GamePlayClip) source->clip = GamePlayClip;
        else source->clip = MainManueClip;
    }
    // While time is stopped, a stored 0 matches neither branch below, so start leaves that output
    // alone and update deals with it.
    const bool running = Time::timeScale() != 0;
    if (Prefs::getInt("Sound") == 0 && running) SoundOn();
    else if (Prefs::getInt("Sound") != 0) SoundOff();
    if (Prefs::getInt("Music") == 0 && running) MusicOn();
    else if (Prefs::getInt("Music") != 0) MusicOff();
    if (!Prefs::hasKey("Quality")) {
        // A fresh save starts on the highest level this machine draws at a steady 60 frames a
        // second, measured on the first frames the player sees (the first picture waits for
        // none of it); the choice is saved and taken by the next scene. Until then the machine's
        // likely level.
        Quality::setLevel(Quality::suggestedLevel());
        Quality::measureFrameTimesOnShownFrames(saveMeasuredQuality);
    }
    // If saveMeasuredQuality has already run, the key exists by now and its level is applied here;
    // otherwise the suggested level stays until the callback comes.
    if (Prefs::hasKey("Quality")) Quality::setLevel(Prefs::getInt("Quality"));
}

// The two settings treat a stopped game differently. With both stored as 0 and time scale 0, sound
// goes to volume 0, but the music matches neither branch: its source is not stopped, so it need
// not start over when time resumes.
void SettingController::update() {
    const bool running = Time::timeScale() != 0;
    if (Prefs::getInt("Sound") == 0 && running) {
        SoundOn();
        AudioListener::pause = false;
    } else {
        SoundOff();
    }
    if (Prefs::getInt("Music") == 0 && running) {
        MusicOn();
        AudioListener::pause = false;
    } else if (Prefs::getInt("Music") != 0) {
        MusicOff();
    }
}

// Called every frame by update, so the volume is written only when it would change.
void SettingController::SoundOn() {
    if (AudioListener::volume != 1) AudioListener::volume = 1;
}

void SettingController::SoundOff() {
    if (AudioListener::volume != 0) AudioListener::volume = 0;
}

// update calls this every frame; the isPlaying test keeps it from starting the clip again each
// time.
void SettingController::MusicOn() {
    if (auto* source = BGMusic.tryGet(); source && !source->isPlaying()) source->play();
}

void SettingController::MusicOff() {
    if (auto* source = BGMusic.tryGet(); source && source->isPlaying()) source->stop();
}

// Depends on the "Sound" setting alone, so turning the music off does not silence button presses.
void SettingController::PlayOnButtonPress() {
    if (Prefs::getInt("Sound") != 0) return;
    if (auto* source = OnButtonPressSource.tryGet()) source->playOneShot(ButtonPressClip);
}

void SettingController::describe(Describer<SettingController>& d) {
    d.shared("_Instance", &SettingController::_Instance);
    d.field("_SettingPanel", &SettingController::_SettingPanel);
    d.field("BGMusic", &SettingController::BGMusic);
    d.field("MainManueClip", &SettingController::MainManueClip);
    d.field("GamePlayClip", &SettingController::GamePlayClip);
    d.field("BgMusicValume", &SettingController::BgMusicValume);
    d.field("OnButtonPressSource", &SettingController::OnButtonPressSource);
    d.field("ButtonPressClip", &SettingController::ButtonPressClip);
    d.op("SoundOn", &SettingController::SoundOn);
    d.op("SoundOff", &SettingController::SoundOff);
    d.op("MusicOn", &SettingController::MusicOn);
    d.op("MusicOff", &SettingController::MusicOff);
    d.op("PlayOnButtonPress", &SettingController::PlayOnButtonPress);
}
HB_COMPONENT(SettingController);

}  // namespace hb
