#pragma once
// Holder of the cargo sets, one child per level in level order: the current level's set is
// switched on before the first frame.
#include "platform/Component.h"

namespace hb {

class cargoManager : public Component {
public:
    void activeCargo();

    static void describe(Describer<cargoManager>& d);
    void start() override;
};

}  // namespace hb
