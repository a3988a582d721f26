/*
 * Passes button presses on to the soldier that is current at that moment: weapon actions to its
 * SoldierWeapons, stance and pace to SoldierMovement. With no current soldier those presses do
 * nothing.
 */
#include "missions/SoldierButtons.h"

#include "missions/ShoulderCamera.h"
#include "missions/SoldierMovement.h"
#include "missions/SoldierWeapons.h"
#include "platform/GameObject.h"

namespace hb {

namespace {
// Looked up on each press and not stored, so a change of soldier needs no rewiring. Null also when
// the soldier's object carries no SoldierWeapons.
SoldierWeapons* arms() {
    SoldierMovement* s = SoldierMovement::current.tryGet();
    return s ? s->getComponent<SoldierWeapons>() : nullptr;
}
}  // namespace

void SoldierButtons::Fire() {
    if (auto* a = arms()) a->FireOnce();
}
void SoldierButtons::Reload() {
    if (auto* a = arms()) a->Reload();
}
void SoldierButtons::Grenade() {
    if (auto* a = arms()) a->ThrowGrenade();
}
void SoldierButtons::HealthKit() {
    if (auto* a = arms()) a->UseHealthKit();
}
void SoldierButtons::NextWeapon() {
    if (auto* a = arms()) a->NextWeapon();
}
void SoldierButtons::Bomb() {
    if (auto* a = arms()) a->UseBomb();
}
void SoldierButtons::Crouch() {
    if (auto* s = SoldierMovement::current.tryGet()) s->ToggleCrouch();
}
void SoldierButtons::Run() {
    if (auto* s = SoldierMovement::current.tryGet()) s->ToggleRun();
}
// A press flips the shared flag, so the aim holds until the next press or until HoldAim sets it.
void SoldierButtons::Aim() { ShoulderCamera::touchAim = !ShoulderCamera::touchAim; }

void SoldierButtons::describe(Describer<SoldierButtons>& d) {
    // Operations are found by these strings, as LevelReports::callByName does, so a string must
    // stay even if its method is renamed.
    d.op("Fire", &SoldierButtons::Fire);
    d.op("Reload", &SoldierButtons::Reload);
    d.op("Grenade", &SoldierButtons::Grenade);
    d.op("HealthKit", &SoldierButtons::HealthKit);
    d.op("Crouch", &SoldierButtons::Crouch);
    d.op("Run", &SoldierButtons::Run);
    d.op("NextWeapon", &SoldierButtons::NextWeapon);
    d.op("Bomb", &SoldierButtons::Bomb);
    d.op("Aim", &SoldierButtons::Aim);
}
HB_COMPONENT(SoldierButtons);

}  // namespace hb
