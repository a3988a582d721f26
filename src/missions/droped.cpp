/*
 * Adds one to the drops of the passenger's own drop stop each time an object with the tag myTag
 * and a manController enters; myDropPoint has to be set by then.
 */
#include "missions/droped.h"

#include "missions/manController.h"
#include "missions/parkManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void droped::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.tag != myTag) return;
    Log::info(o.tag);
    if (auto* man = o.getComponent<manController>()) man->myDropPoint->drops += 1;
}

void droped::describe(Describer<droped>& d) { d.field("myTag", &droped::myTag); }
HB_COMPONENT(droped);

}  // namespace hb
