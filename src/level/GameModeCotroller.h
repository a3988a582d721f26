#pragma once
// The play-mode buttons: alone or in a team. The choice is saved; nothing else reads it.
#include "platform/Component.h"

namespace hb {

class GameModeCotroller : public hb::Component {
public:
    void AloneGameMode();
    void TeamGameMode();

    static void describe(hb::Describer<GameModeCotroller>& d);
};

}  // namespace hb
