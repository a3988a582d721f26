#include "level/BackKeyButtons.h"

#include "platform/GameObject.h"
#include "platform/Input.h"

void BackKeyButtons::update() {
    if (!hb::Input::getKeyDown(hb::Key::Escape)) return;
    for (const auto& ref : buttons) {
        hb::Button* button = ref.tryGet();
        if (!button || !button->gameObject().activeInHierarchy() || !button->isUsable()) continue;
        button->press();
        return;
    }
}

void BackKeyButtons::describe(hb::Describer<BackKeyButtons>& d) { d.field("buttons", &BackKeyButtons::buttons); }
HB_COMPONENT(BackKeyButtons);
