#include "level/BackKeyButtons.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace {

// A button faded out with its group (the driving controls while a panel is up) is not on screen.
bool visible(const hb::GameObject& object) {
    for (const hb::GameObject* o = &object; o; o = o->parent())
        if (auto* group = o->getComponent<hb::CanvasGroup>(); group && group->enabled() && group->alpha <= 0)
            return false;
    return true;
}

}  // namespace

void BackKeyButtons::update() {
    if (!hb::Input::getKeyDown(hb::Key::Escape)) return;
    for (const auto& ref : buttons) {
        hb::Button* button = ref.tryGet();
        if (!button || !button->gameObject().activeInHierarchy() || !button->isUsable() ||
            !visible(button->gameObject()))
            continue;
        button->press();
        return;
    }
}

void BackKeyButtons::describe(hb::Describer<BackKeyButtons>& d) { d.field("buttons", &BackKeyButtons::buttons); }
HB_COMPONENT(BackKeyButtons);
