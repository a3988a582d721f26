/*
 * Sets off a mine once when the player enters its trigger during the fight: flash, level screen
 * flag, damage, then removal of the mine.
 */
#include "missions/Landmine.h"

#include "level/GamePlayUIController.h"
#include "missions/BlastFlash.h"
#include "missions/Hitpoints.h"
#include "missions/SoldierMovement.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void Landmine::onTriggerEnter(Collider& other) {
    if (Exploded || !other.gameObject().compareTag("Player") || !SoldierMovement::fightOn()) return;
    Exploded = true;
    Log::info("Mine exploded");
    BlastFlash::spawn(transform().position(), 3);
    // Set before the damage, so the flag already stands when SoldierMovement sees the death and
    // fails the level.
    if (auto* screen = GamePlayUIController::share.tryGet()) screen->MineExploded = true;
    // Damage equal to the remaining Health leaves exactly zero.
    if (auto* hp = other.gameObject().getComponentInParent<Hitpoints>()) hp->takeDamage(hp->Health, DamageKind::Mine);
    destroy(gameObject());
}

void Landmine::describe(Describer<Landmine>& d) { d.field("Exploded", &Landmine::Exploded); }
HB_COMPONENT(Landmine);

}  // namespace hb
