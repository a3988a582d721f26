#include "carkit/help.h"

#include "platform/GUI.h"
#include "platform/Input.h"

void help::fixedUpdate() {
    if (hb::Input::getKeyDown(hb::Key::H)) hide = !hide;
}

void help::onGUI() {
    if (hide) return;
    hb::GUI::box({0, 0, 300, 80},
                 "Press 'C' to switch cameras \nPress 'H' to hide help\nfor driving switch button 'controlled' \n on the car script ");
}

void help::describe(hb::Describer<help>& d) { d.field("hide", &help::hide); }
HB_COMPONENT(help);
