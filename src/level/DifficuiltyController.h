#pragma once
// The difficulty buttons: 0 easy, 1 medium, 2 hard, saved as the button gives it.
#include "platform/Component.h"

namespace hb {

class DifficuiltyController : public hb::Component {
public:
    void GameDifficulty(int index);

    static void describe(hb::Describer<DifficuiltyController>& d);
};

}  // namespace hb
