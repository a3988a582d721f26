#pragma once
// The sound a parking bay plays when it completes the level: only the level's final bay (its
// `parkManager` has `completeCheckPoint` set) plays it.
#include <memory>

#include "platform/Component.h"

namespace hb {

class AudioClip;
class AudioSource;
class parkManager;

class completionSound : public hb::Component {
public:
    std::shared_ptr<hb::AudioClip> complete;
    hb::Ref<hb::AudioSource> audioSource;
    // The bay's `parkManager` on this object, taken at start.
    hb::Ref<hb::parkManager> managger;

    void start() override;
    void iMcomplte();

    static void describe(hb::Describer<completionSound>& d);
};

}  // namespace hb
