#pragma once
// The ears of the scene, usually on the main camera: placed sounds are heard from here. The
// class-wide switches act on every source at once:
//   pause   silences every source and holds it where it is; sources keep their playing state
//   volume  the master volume, 0 to 1
#include "platform/Component.h"

namespace hb {

class AudioListener : public Component {
public:
    static inline bool pause = false;
    static inline float volume = 1;

    static void describe(Describer<AudioListener>& d);
};

}  // namespace hb
