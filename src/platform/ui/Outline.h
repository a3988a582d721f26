#pragma once
// A highlight drawn around the widget's picture or text while the component is switched on
// (the chosen control mode's button). setEnabled() is all the game uses.
#include "platform/Component.h"

namespace hb {

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};

    static void describe(Describer<Outline>& d);
};

}  // namespace hb
