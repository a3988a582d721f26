#include "effects/completionSound.h"

#include "level/ByName.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"

void completionSound::start() { managger = byName::component(gameObject(), "parkManager"); }

void completionSound::iMcomplte() {
    hb::Component* bay = managger.tryGet();
    bool* finalBay = bay ? byName::boolField(*bay, "completeCheckPoint") : nullptr;
    if (!finalBay || !*finalBay) return;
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
