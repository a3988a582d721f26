/*
 * Drives a tank's gun: each frame it turns the turret toward the played soldier, tests the line of
 * sight and fires when the cooldown allows. start() must record the rest pose first, since aimAt()
 * builds each new pose from it. Whether a shell hits is settled by chance at the moment of firing;
 * the tracer and the burst only show the result.
 */
#include "missions/TankGun.h"

#include <cmath>

#include "missions/ArmouredTarget.h"
#include "missions/BlastFlash.h"
#include "missions/Hitpoints.h"
#include "shared/ShooterLayers.h"
#include "missions/ShotTracer.h"
#include "missions/SoldierMovement.h"
#include "platform/AudioSource.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace hb {

namespace {
constexpr float kSightAbove = 1.0f;  // the gunner looks out over the turret
}

// Read from the saved setting at each shot, so a changed difficulty takes effect at once. Values
// other than 1 and 2 count as easy.
float TankGun::hitChance() const {
    switch (Prefs::getInt("Difficulty")) {
        case 1: return MediumHitChance;
        case 2: return HardHitChance;
        default: return EasyHitChance;
    }
}

void TankGun::start() {
    if (GameObject* t = Turret.tryGet()) turretRest_ = t->transform.localPosition;
    if (GameObject* b = Barrel.tryGet()) {
        barrelRest_ = b->transform.localPosition;
        barrelRestRotation_ = b->transform.localRotation;
    }
}

// Turret and barrel turn together about the turret's middle, in the tank's own frame.
void TankGun::aimAt(const Vec3& where) {
    GameObject* turret = Turret.tryGet();
    if (!turret) return;
    // Brought into the tank's frame so that the yaw stays right when the tank itself is turned.
    const Vec3 local = glm::inverse(transform().rotation()) * (where - turret->transform.position());
    // A target straight above or below gives no heading, so the last pose is kept.
    if (std::abs(local.x) + std::abs(local.z) < 1e-3f) return;
    const Quat yaw = glm::angleAxis(std::atan2(local.x, local.z), Vec3(0, 1, 0));
    turret->transform.localRotation = yaw;
    if (GameObject* barrel = Barrel.tryGet()) {
        // Swings the barrel's rest offset about the turret, which needs both positions in the same
        // parent frame. With the turret at (0, 2, 0), the barrel at (0, 2, 1.5) and a yaw of 90
        // degrees, the barrel goes to (1.5, 2, 0). Working from the rest pose keeps errors from
        // adding up.
        barrel->transform.localPosition = turretRest_ + yaw * (barrelRest_ - turretRest_);
        barrel->transform.localRotation = yaw * barrelRestRotation_;
    }
}

void TankGun::update() {
    // Cleared first so that each early return below leaves it false.
    SeesPlayer = false;
    const ArmouredTarget* armour = getComponent<ArmouredTarget>();
    if ((armour && armour->Destroyed) || !SoldierMovement::fightOn()) return;
    SoldierMovement* target = SoldierMovement::current.tryGet();
    if (!target || target->Fallen) return;
    GameObject& player = target->gameObject();
    const Vec3 chest = player.transform.position() + Vec3(0, 0.3f, 0);
    const GameObject* turret = Turret.tryGet();
    const Vec3 eye = (turret ? turret->transform.position() : transform().position()) + Vec3(0, kSightAbove, 0);
    Vec3 to = chest - eye;
    const float dist = glm::length(to);
    // The lower bound also protects the division by dist further down.
    if (dist > Range || dist < 1e-3f) return;
    // Aiming comes before the distance and sight tests, so the turret follows a player who is too
    // close or behind cover. The cooldown runs here too, so a shell may leave the moment the
    // player comes into view.
    aimAt(chest);
    cooldown_ -= Time::deltaTime();
    Vec3 flat = to;
    flat.y = 0;
    if (glm::length(flat) < MinRange) return;
    to /= dist;
    RaycastHit hit;
    if (!Physics::raycast(eye, to, dist + 0.5f, hit, shooter::kAllButEnemies)) return;
    // Climbs from the collider struck to its parents, as it may belong to a child of the player.
    // Anything else met first blocks the view.
    for (const GameObject* o = &hit.collider->gameObject(); o && !SeesPlayer; o = o->parent())
        SeesPlayer = o == &player;
    if (!SeesPlayer || cooldown_ > 0) return;
    cooldown_ = FireInterval;
    ++ShotsFired;
    if (AudioSource* voice = getComponent<AudioSource>(); voice && ShotSound) voice->playOneShot(ShotSound);
    // Crouching scales the chance by 0.6: medium's 0.28 becomes 0.168.
    const bool hits = Random::value() < hitChance() * (target->Crouching ? 0.6f : 1.0f);
    const GameObject* barrel = Barrel.tryGet();
    const Vec3 muzzle = barrel ? barrel->transform.position() + glm::normalize(flat) * 1.6f : eye;
    // A miss lands on the ground a few metres to the side of the player.
    Vec3 side = glm::normalize(Vec3(-flat.z, 0, flat.x));
    // `side` is level and at right angles to the line of fire, so a miss bursts 3.5 metres beside
    // the player.
    const Vec3 landed = hits ? chest : player.transform.position() + side * 3.5f + Vec3(0, -0.8f, 0);
    ShotTracer::spawn(muzzle, landed, Color{1, 0.7f, 0.3f, 1});
    BlastFlash::spawn(landed, hits ? 1.2f : 1.8f, BlastSound);
    if (!hits) return;
    ++ShotsHit;
    if (Hitpoints* theirs = player.getComponent<Hitpoints>()) theirs->takeDamage(Damage, DamageKind::Rocket);
}

void TankGun::describe(Describer<TankGun>& d) {
    d.field("Turret", &TankGun::Turret);
    d.field("Barrel", &TankGun::Barrel);
    d.field("Range", &TankGun::Range);
    d.field("MinRange", &TankGun::MinRange);
    d.field("FireInterval", &TankGun::FireInterval);
    d.field("Damage", &TankGun::Damage);
    d.field("EasyHitChance", &TankGun::EasyHitChance);
    d.field("MediumHitChance", &TankGun::MediumHitChance);
    d.field("HardHitChance", &TankGun::HardHitChance);
    d.field("SeesPlayer", &TankGun::SeesPlayer);
    d.field("ShotsFired", &TankGun::ShotsFired);
    d.field("ShotsHit", &TankGun::ShotsHit);
    d.field("ShotSound", &TankGun::ShotSound);
    d.field("BlastSound", &TankGun::BlastSound);
}
HB_COMPONENT(TankGun);

}  // namespace hb
