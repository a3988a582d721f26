#include "missions/controller.h"

#include <fmt/format.h>

#include "level/ByName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void controller::start() { mMove = byName::component(gameObject(), "PathFollower"); }

// Every physics step while the player stays inside.
void controller::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Player")) setPathSpeed(stopSpeed);
}

void controller::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) setPathSpeed(moveSpeed);
}

void controller::setPathSpeed(float speed) {
    Component* mover = mMove.tryGet();
    if (mover && byName::call(*mover, "setSpeed", speed)) return;
    if (!warned_)
        Log::warning(fmt::format("controller on '{}': no PathFollower on its object to halt or send on",
                                 gameObject().path()));
    warned_ = true;
}

void controller::describe(Describer<controller>& d) {
    d.field("mMove", &controller::mMove);
    d.field("stopSpeed", &controller::stopSpeed);
    d.field("moveSpeed", &controller::moveSpeed);
}
HB_COMPONENT(controller);

}  // namespace hb
