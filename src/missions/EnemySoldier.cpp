/*
 * Runs a soldier as a chain of early returns in update, in order of priority: already down, just
 * killed, fight over, patrolling, running to cover, shooting. Alerted is set by sight of the
 * player or by a new hit and is not cleared here, so an alerted soldier does not go back to its
 * patrol. Each shot is settled by a random draw, and the tracer only shows the outcome. Death goes
 * through fall, which reports to EnemyCounter once.
 */
#include "missions/EnemySoldier.h"

#include <cmath>

#include "missions/EnemyCounter.h"
#include "shared/FigureAnimation.h"
#include "missions/Hitpoints.h"
#include "shared/ShooterLayers.h"
#include "missions/ShotTracer.h"
#include "missions/SoldierMovement.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace hb {

namespace {
constexpr float kEyeHeight = 0.6f;
// Horizontal distance in metres at which a patrol point or the cover counts as reached.
constexpr float kArrived = 0.3f;
}  // namespace

float EnemySoldier::hitChance() const {
    // Any value other than 1 or 2 falls back to the easy chance.
    switch (Prefs::getInt("Difficulty")) {
        case 1: return MediumHitChance;
        case 2: return HardHitChance;
        default: return EasyHitChance;
    }
}

bool EnemySoldier::canSee(GameObject& player) const {
    const Vec3 eye = transform().position() + Vec3(0, kEyeHeight, 0);
    const Vec3 chest = player.transform.position() + Vec3(0, 0.3f, 0);
    Vec3 to = chest - eye;
    const float dist = glm::length(to);
    // The lower bound also keeps the division below from using a zero length.
    if (dist > SightRange || dist < 1e-3f) return false;
    to /= dist;
    // The view cone applies only before the alert and is measured on the ground plane, so height
    // does not count. With SightAngle 70, a player 60 degrees to the side can be noticed and one
    // at 80 cannot. A player almost straight above or below skips the test.
    if (!Alerted) {
        Vec3 flat = to;
        flat.y = 0;
        if (glm::length(flat) > 1e-3f && math::angle(transform().forward(), glm::normalize(flat)) > SightAngle) return false;
    }
    RaycastHit hit;
    // The ray runs half a metre past the chest point to give it room to meet the player's
    // collider. Hitting nothing counts as not seeing.
    if (!Physics::raycast(eye, to, dist + 0.5f, hit, shooter::kAllButEnemies)) return false;
    // The collider hit may sit on a child, so the parents are climbed in search of the player.
    // Anything else hit first blocks the view.
    for (const GameObject* o = &hit.collider->gameObject(); o; o = o->parent())
        if (o == &player) return true;
    return false;
}

void EnemySoldier::face(const Vec3& where) {
    Vec3 d = where - transform().position();
    // Dropping the height keeps the soldier upright; a point directly above or below leaves its
    // rotation alone.
    d.y = 0;
    if (glm::length(d) > 1e-3f) transform().setRotation(math::lookRotation(glm::normalize(d)));
}

void EnemySoldier::walkTo(const Vec3& where, float speed) {
    Vec3 p = transform().position();
    Vec3 d = where - p;
    d.y = 0;
    const float len = glm::length(d);
    if (len < 1e-3f) return;
    face(where);
    // Capped at the remaining distance so that it cannot overshoot. At 1.8 m/s, a 0.02 s frame
    // moves it 0.036 m; its height stays the same because d.y is zero.
    const float step = std::min(len, speed * Time::deltaTime());
    transform().setPosition(p + d / len * step);
    showFigureState(*this, speed > WalkSpeed ? "run" : "walk");
}

void EnemySoldier::fall() {
    Down = true;
    SeesPlayer = false;
    // Leaving the initial -1 is what lets the topple in update begin.
    fallAge_ = 0;
    showFigureState(*this, "fall");
    Log::info("Enemy down: " + gameObject().name);
    // With its colliders off, the fallen body no longer stops rays or blocks movement while it
    // lies there.
    for (Collider* c : gameObject().getComponentsInChildren<Collider>()) c->setEnabled(false);
    if (EnemyCounter* counter = EnemyCounter::_instance.tryGet()) counter->EnemyDec();
    else Log::warning("EnemySoldier: no EnemyCounter in the scene; the enemy is not counted");
    destroy(gameObject(), RemoveAfter);
}

void EnemySoldier::update() {
    const float dt = Time::deltaTime();
    if (Down) {
        // A plain shape topples over in half a second (a figure plays its fall), then lies
        // still until it is removed.
        if (fallAge_ >= 0 && fallAge_ < 0.5f && !figureAnimator(*this)) {
            fallAge_ += dt;
            const Vec3 e = transform().eulerAngles();
            // The tilt reaches 42.5 degrees after 0.25 s and ends at 85. The cap matters on the
            // last step, where the age can pass 0.5.
            transform().setEulerAngles({std::min(1.0f, fallAge_ / 0.5f) * 85.0f, e.y, 0});
        }
        return;
    }
    Hitpoints* hp = getComponent<Hitpoints>();
    if (hp && hp->dead()) {
        fall();
        return;
    }
    sinceShot_ += dt;
    if (!SoldierMovement::fightOn()) {
        showFigureState(*this, "idle");
        return;
    }
    // A changed hit count alerts the soldier even when the shooter is out of its sight.
    if (hp && hp->HitsTaken != hitsSeen_) {
        hitsSeen_ = hp->HitsTaken;
        Alerted = true;
    }
    SoldierMovement* target = SoldierMovement::current.tryGet();
    // A fallen player is treated as no player, so the soldier stops seeing and shooting them.
    GameObject* player = target && !target->Fallen ? &target->gameObject() : nullptr;
    SeesPlayer = player && canSee(*player);
    if (SeesPlayer) Alerted = true;

    if (!Alerted) {
        if (PatrolPoints.empty()) return showFigureState(*this, "idle");
        // Wrapped before use, so an index set beyond the list still picks a valid entry.
        NextPoint = NextPoint % PatrolPoints.length();
        GameObject* point = PatrolPoints[NextPoint].tryGet();
        if (!point) return showFigureState(*this, "idle");
        Vec3 d = point->transform.position() - transform().position();
        d.y = 0;
        // Arrival only selects the next point, and walking resumes on the next update. With three
        // points, 2 is followed by 0.
        if (glm::length(d) < kArrived) NextPoint = (NextPoint + 1) % PatrolPoints.length();
        else walkTo(point->transform.position(), WalkSpeed);
        return;
    }
    if (GameObject* cover = Cover.tryGet()) {
        Vec3 d = cover->transform.position() - transform().position();
        d.y = 0;
        // Cover comes before shooting: the soldier does not fire until it is within kArrived of
        // it.
        if (glm::length(d) > kArrived) {
            walkTo(cover->transform.position(), RunSpeed);
            return;
        }
    }
    if (!player) return showFigureState(*this, "idle");
    face(player->transform.position());
    showFigureState(*this, sinceShot_ < 0.4f ? "fire" : "aim");
    // This runs down even while the player is hidden, so a soldier who regains sight may fire at
    // once. The initial 0.6 delays the first shot after taking position.
    cooldown_ -= dt;
    if (!SeesPlayer || cooldown_ > 0) return;
    cooldown_ = FireInterval;
    ++ShotsFired;
    sinceShot_ = 0;
    if (AudioSource* voice = getComponent<AudioSource>(); voice && ShotSound) voice->playOneShot(ShotSound);
    // Crouching scales the chance down: at medium, 0.28 becomes 0.168.
    const float chance = hitChance() * (target->Crouching ? 0.6f : 1.0f);
    const bool hits = Random::value() < chance;
    // A miss flies past the player's shoulder.
    const Vec3 muzzle = transform().position() + transform().right() * 0.35f + Vec3(0, 0.3f, 0) +
                        transform().forward() * 0.9f;
    const Vec3 aimed = player->transform.position() + Vec3(0, 0.3f, 0);
    ShotTracer::spawn(muzzle, hits ? aimed : aimed + transform().right() * 0.9f + Vec3(0, 0.5f, 0),
                      Color{1, 0.45f, 0.3f, 1});
    // Damage lands in the same update as the shot, without waiting for the tracer.
    if (hits) {
        ++ShotsHit;
        if (Hitpoints* theirs = player->getComponent<Hitpoints>()) theirs->takeDamage(Damage, DamageKind::Bullet);
    }
}

void EnemySoldier::describe(Describer<EnemySoldier>& d) {
    d.field("PatrolPoints", &EnemySoldier::PatrolPoints);
    d.field("Cover", &EnemySoldier::Cover);
    d.field("WalkSpeed", &EnemySoldier::WalkSpeed);
    d.field("RunSpeed", &EnemySoldier::RunSpeed);
    d.field("SightRange", &EnemySoldier::SightRange);
    d.field("SightAngle", &EnemySoldier::SightAngle);
    d.field("FireInterval", &EnemySoldier::FireInterval);
    d.field("Damage", &EnemySoldier::Damage);
    d.field("EasyHitChance", &EnemySoldier::EasyHitChance);
    d.field("MediumHitChance", &EnemySoldier::MediumHitChance);
    d.field("HardHitChance", &EnemySoldier::HardHitChance);
    d.field("RemoveAfter", &EnemySoldier::RemoveAfter);
    d.field("Alerted", &EnemySoldier::Alerted);
    d.field("SeesPlayer", &EnemySoldier::SeesPlayer);
    d.field("Down", &EnemySoldier::Down);
    d.field("ShotsFired", &EnemySoldier::ShotsFired);
    d.field("ShotsHit", &EnemySoldier::ShotsHit);
    d.field("NextPoint", &EnemySoldier::NextPoint);
    d.field("ShotSound", &EnemySoldier::ShotSound);
}
HB_COMPONENT(EnemySoldier);

}  // namespace hb
