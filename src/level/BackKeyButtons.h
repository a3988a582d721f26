#pragma once
// The desktop's escape key (a phone's back key) as a player expects it in a level: it presses
// the first button of `buttons` that a player could press right now — the pause button while
// driving, the resume button while paused — and nothing when none is on screen or the ones
// there are covered (the objective panel, a loading screen, an ad).
#include "platform/Component.h"
#include "platform/ui/Button.h"

namespace hb {

class BackKeyButtons : public hb::Component {
public:
    hb::Array<hb::Ref<hb::Button>> buttons;

    void update() override;
    static void describe(hb::Describer<BackKeyButtons>& d);
};

}  // namespace hb
