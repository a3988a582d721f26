#include "carkit/help.h"

#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace hb {

// A frame holds no physics step, one, or several. A press is taken up by the first step of
// its frame; a frame without a step keeps it for the next step, so no press is lost and none
// counts twice.
void help::update() {
    if (hb::Input::getKeyDown(hb::Key::H) && takenInFrame_ != hb::Time::frameCount()) ++pressesDue_;
}

void help::fixedUpdate() {
    int presses = pressesDue_;
    pressesDue_ = 0;
    if (hb::Input::getKeyDown(hb::Key::H) && takenInFrame_ != hb::Time::frameCount()) {
        takenInFrame_ = hb::Time::frameCount();
        ++presses;
    }
    if (presses % 2 == 1) hide = !hide;
}

void help::onGUI() {
    if (hide) return;
    hb::GUI::box({0, 0, 300, 80},
                 "Press 'C' to switch cameras \nPress 'H' to hide help\nfor driving switch button 'controlled' \n on the car script ");
}

void help::describe(hb::Describer<help>& d) { d.field("hide", &help::hide); }
HB_COMPONENT(help);

}  // namespace hb
