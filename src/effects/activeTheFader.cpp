/*
 * Watches a trigger for one tag. A collider whose object has another tag is ignored; a match
 * stores that object's manController and then activates the fader object.
 */
#include "effects/activeTheFader.h"

#include "missions/manController.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void activeTheFader::onTriggerEnter(hb::Collider& other) {
    hb::GameObject& who = other.gameObject();
    if (who.tag != myTag) return;
    controller = who.getComponent<hb::manController>();
    fader->setActive(true);
}

void activeTheFader::describe(hb::Describer<activeTheFader>& d) {
    d.field("fader", &activeTheFader::fader);
    d.field("myTag", &activeTheFader::myTag);
    d.field("controller", &activeTheFader::controller);
}
HB_COMPONENT(activeTheFader);

}  // namespace hb
