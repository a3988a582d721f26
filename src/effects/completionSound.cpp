/*
 * Plays a completion clip for a parking bay. start() fetches the parkManager from the same object,
 * and iMcomplte() does nothing if there is none or its completeCheckPoint is unset; otherwise it
 * gives the clip to the audio source and plays it once, without looping.
 */
#include "effects/completionSound.h"

#include "missions/parkManager.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace hb {

void completionSound::start() { managger = getComponent<hb::parkManager>(); }

void completionSound::iMcomplte() {
    hb::parkManager* bay = managger.tryGet();
    if (!bay || !bay->completeCheckPoint) return;
    audioSource->clip = complete;
    audioSource->loop = false;
    audioSource->play();
}

void completionSound::describe(hb::Describer<completionSound>& d) {
    d.field("complete", &completionSound::complete);
    d.field("audioSource", &completionSound::audioSource);
    d.field("managger", &completionSound::managger);
    d.op("iMcomplte", &completionSound::iMcomplte);
}
HB_COMPONENT(completionSound);

}  // namespace hb
