/*
 * Destroys an entering object only if it has both the tag myTag and a manController, so other
 * objects sharing the tag are left alone.
 */
#include "missions/destroyMan.h"

#include "missions/manController.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void destroyMan::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.tag == myTag && o.getComponent<manController>()) destroy(o);
}

void destroyMan::describe(Describer<destroyMan>& d) { d.field("myTag", &destroyMan::myTag); }
HB_COMPONENT(destroyMan);

}  // namespace hb
