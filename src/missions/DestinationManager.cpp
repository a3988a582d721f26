/*
 * Ends the level when an object with the configured tag arrives, by one of two paths. Entering the
 * trigger switches cameras, starts the fireworks and sounds, then schedules the freeze and the
 * completion; a collision reports completion directly, without the show. Both paths pass on the
 * manager that start looked up.
 */
#include "missions/DestinationManager.h"

#include "shared/LevelReports.h"
#include "level/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void DestinationManager::awake() {
    // Both are hidden until showFireWorks reveals them on arrival; carCamra is left as it is.
    fireWorks->setActive(false);
    DestinationCamra->setActive(false);
}

void DestinationManager::start() {
    mGameManager = findObjectOfType<GameManager>();
    if (!mGameManager) Log::warning("DestinationManager: no GameManager in the scene");
}

void DestinationManager::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.tag != Tag) return;
    Log::info("inside the triggerEnter" + o.name);
    showFireWorks();
    // The body is stored now because stopTheTruck reads it from the field a second later.
    Rigidbody* rb = o.getComponent<Rigidbody>();
    // A vehicle whose tagged collider sits on a child part is frozen through its body.
    playerRigidbody = rb ? rb : other.attachedRigidbody();
    // Both delays run from the moment of entry, so completion comes six seconds after the freeze.
    // The strings are the names that describe registers for the two methods.
    invoke("stopTheTruck", 1.0f);
    invoke("gameComplete", 7.0f);
}

void DestinationManager::onCollisionEnter(const Collision& collision) {
    // The collision may carry no object, so that is tested before its tag is read.
    if (!collision.gameObject || collision.gameObject->tag != Tag) return;
    Log::info("inside the CollsionEnter" + collision.gameObject->name);
    LevelReports::levelComplete(mGameManager.tryGet());
}

void DestinationManager::gameComplete() { LevelReports::levelComplete(mGameManager.tryGet()); }

void DestinationManager::stopTheTruck() { playerRigidbody->isKinematic = true; }

void DestinationManager::showFireWorks() {
    // The arrival camera goes on before the car's goes off, so the switch does not pass through a
    // moment with both off.
    DestinationCamra->setActive(true);
    carCamra->setActive(false);
    fireWorks->setActive(true);
    LevelReports::playLevelCompleteSounds(mGameManager.tryGet());
}

void DestinationManager::describe(Describer<DestinationManager>& d) {
    d.field("mGameManager", &DestinationManager::mGameManager);
    d.field("playerRigidbody", &DestinationManager::playerRigidbody);
    d.field("fireWorks", &DestinationManager::fireWorks);
    d.field("carCamra", &DestinationManager::carCamra);
    d.field("DestinationCamra", &DestinationManager::DestinationCamra);
    d.field("Tag", &DestinationManager::Tag);
    d.op("gameComplete", &DestinationManager::gameComplete);
    d.op("stopTheTruck", &DestinationManager::stopTheTruck);
    d.op("showFireWorks", &DestinationManager::showFireWorks);
}
HB_COMPONENT(DestinationManager);

}  // namespace hb
