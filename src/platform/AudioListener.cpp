/*
 * Describes the class-wide pause and volume as shared fields and registers the component.
 */
#include "platform/AudioListener.h"

namespace hb {

void AudioListener::describe(Describer<AudioListener>& d) {
    d.shared("pause", &AudioListener::pause);
    d.shared("volume", &AudioListener::volume);
}

HB_COMPONENT(AudioListener);

}  // namespace hb
