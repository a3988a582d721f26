/*
 * Gives the player a weapon, counts a task, or does both when the player enters the trigger, then
 * switches the object off. Taken lets this happen once.
 */
#include "missions/MissionPickup.h"

#include "missions/EnemyCounter.h"
#include "missions/SoldierMovement.h"
#include "missions/SoldierWeapons.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void MissionPickup::onTriggerEnter(Collider& other) {
    // A call turned away here leaves Taken false, so a later entry can still collect the item.
    if (Taken || !other.gameObject().compareTag("Player") || !SoldierMovement::fightOn()) return;
    Taken = true;
    Log::info("Picked up " + gameObject().name);
    if (Weapon >= 0) {
        // The search goes up from the touching collider, which may sit on a child of the soldier.
        // Without SoldierWeapons the pickup is still used up.
        if (auto* arms = other.gameObject().getComponentInParent<SoldierWeapons>()) arms->giveWeapon(Weapon, Rounds);
    }
    // Counted first: the counter switches the level's task object on, and a pickup that is that
    // object must still go.
    if (IsTask) {
        if (EnemyCounter* counter = EnemyCounter::_instance.tryGet()) counter->TaskDec();
        else Log::warning("MissionPickup: no EnemyCounter in the scene; the task is not counted");
    }
    gameObject().setActive(false);
}

void MissionPickup::describe(Describer<MissionPickup>& d) {
    d.field("Weapon", &MissionPickup::Weapon);
    d.field("Rounds", &MissionPickup::Rounds);
    d.field("IsTask", &MissionPickup::IsTask);
    d.field("Taken", &MissionPickup::Taken);
}
HB_COMPONENT(MissionPickup);

}  // namespace hb
