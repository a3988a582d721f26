#include "shared/GameAudio.h"

#include "platform/AudioListener.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace hb {

namespace GameAudio {

void muteAll() { hb::AudioListener::volume = 0; }
void unmuteAll() { hb::AudioListener::volume = 1; }

void applySoundSetting() {
    // Both conditions are read only at this moment, so a later change of either needs another call
    // to be heard.
    if (hb::Prefs::getInt("Sound") == 0 && hb::Time::timeScale() != 0) unmuteAll();
    else muteAll();
}

}  // namespace GameAudio

}  // namespace hb
