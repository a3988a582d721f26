#pragma once
// An enemy soldier of a template level. It walks its patrol until it sees the player (a clear
// line of sight within its range, ahead of it while patrolling) or is shot at; then it runs
// to its cover, if it has one, turns to the player and shoots back while it sees them. Each
// shot hits by a chance that grows with the saved difficulty, less against a crouching player.
// At zero health it falls, tells the enemy counter, and is removed a little later.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class EnemySoldier : public Component {
public:
    Array<Ref<GameObject>> PatrolPoints;  // walked in turn, round and round
    Ref<GameObject> Cover;                // where it shoots from once alerted
    float WalkSpeed = 1.8f;
    float RunSpeed = 4.5f;
    float SightRange = 32;     // metres
    float SightAngle = 70;     // degrees either side of its heading while patrolling
    float FireInterval = 1.3f; // seconds between shots
    float Damage = 6;          // hit points a hit costs the player
    float EasyHitChance = 0.15f;
    float MediumHitChance = 0.28f;
    float HardHitChance = 0.45f;
    float RemoveAfter = 2.5f;  // seconds it lies before it is removed
    bool Alerted = false;
    bool SeesPlayer = false;
    bool Down = false;
    int ShotsFired = 0;
    int ShotsHit = 0;
    int NextPoint = 0;

    // The chance a shot hits at the saved "Difficulty" (0 easy, 1 medium, 2 hard).
    float hitChance() const;

    void update() override;
    static void describe(Describer<EnemySoldier>& d);

private:
    bool canSee(GameObject& player) const;
    void walkTo(const Vec3& where, float speed);
    void face(const Vec3& where);
    void fall();
    int hitsSeen_ = 0;
    float cooldown_ = 0.6f;
    float fallAge_ = -1;
};

}  // namespace hb
