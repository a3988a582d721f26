#include "level/BackKeyButtons.h"

#include "platform/Input.h"

namespace hb {

void BackKeyButtons::update() {
    if (!hb::Input::getKeyDown(hb::Key::Escape)) return;
    for (const auto& ref : buttons) {
        hb::Button* button = ref.tryGet();
        // Only what the player sees and could press: a button under the objective panel, a
        // loading screen or a faded-out group is left alone.
        if (!button || !button->isReachable()) continue;
        button->press();
        return;
    }
}

void BackKeyButtons::describe(hb::Describer<BackKeyButtons>& d) { d.field("buttons", &BackKeyButtons::buttons); }
HB_COMPONENT(BackKeyButtons);

}  // namespace hb
