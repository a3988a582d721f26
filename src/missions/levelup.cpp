/*
 * Writes the name of an object tagged "Player" to the log when it enters the trigger and changes
 * nothing else.
 */
#include "missions/levelup.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void levelup::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) Log::info("Collided" + other.gameObject().name);
}

HB_COMPONENT(levelup);

}  // namespace hb
