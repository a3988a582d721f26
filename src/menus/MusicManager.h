#pragma once
// Keeps the menu music object alive from scene to scene while the scene index is 0 to 3; a
// later copy entering a menu scene removes itself, and any higher scene ends the music.
#include "platform/Component.h"

namespace hb {

class MusicManager : public Component {
public:
    static inline Ref<MusicManager> instance;

    void start() override;
    void update() override;

    static void describe(Describer<MusicManager>& d);

private:
    bool leaving_ = false;
};

}  // namespace hb
