#pragma once
// Applies the saved sound, music and quality choices in every scene that carries one, and keeps
// the background music (the object tagged "BGMusic") playing or stopped. Pausing the game
// (time scale 0) silences everything through the master volume.
#include <memory>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace hb {

class SettingPanel;

class SettingController : public Component {
public:
    static inline Ref<SettingController> _Instance;
    Ref<SettingPanel> _SettingPanel;
    Ref<AudioSource> BGMusic;
    std::shared_ptr<AudioClip> MainManueClip;
    std::shared_ptr<AudioClip> GamePlayClip;
    float BgMusicValume = 0.5f;
    Ref<AudioSource> OnButtonPressSource;
    std::shared_ptr<AudioClip> ButtonPressClip;

    void awake() override;
    void start() override;
    void update() override;

    void SoundOn();
    void SoundOff();
    void MusicOn();
    void MusicOff();
    void PlayOnButtonPress();

    static void describe(Describer<SettingController>& d);
};

}  // namespace hb
