#pragma once
// The gun of a template level's tank. While the fight is on and the tank stands, its turret
// turns toward the player within range, and when it sees them it fires a shell every few
// seconds. A shell hits by the same chance as the enemies' fire at the saved difficulty (less
// against a crouching player); a miss bursts beside the player and hurts no one. Closer than
// `MinRange` the gun cannot be brought down on the player, which is how a bomb gets planted.
#include <memory>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class TankGun : public Component {
public:
    Ref<GameObject> Turret;  // turned toward the player about the tank's up axis
    Ref<GameObject> Barrel;  // carried round with the turret; shells leave from its end
    float Range = 55;        // metres
    float MinRange = 7;
    float FireInterval = 4;  // seconds between shells
    float Damage = 20;       // hit points a hit costs the player
    float EasyHitChance = 0.15f;
    float MediumHitChance = 0.28f;
    float HardHitChance = 0.45f;
    bool SeesPlayer = false;
    int ShotsFired = 0;
    int ShotsHit = 0;
    std::shared_ptr<AudioClip> ShotSound;   // the cannon, from the AudioSource on the tank
    std::shared_ptr<AudioClip> BlastSound;  // the shell bursting where it lands

    // The chance a shell hits at the saved "Difficulty" (0 easy, 1 medium, 2 hard).
    float hitChance() const;

    void start() override;
    void update() override;
    static void describe(Describer<TankGun>& d);

private:
    void aimAt(const Vec3& where);
    Vec3 turretRest_{0, 0, 0};
    Vec3 barrelRest_{0, 0, 0};
    Quat barrelRestRotation_{1, 0, 0, 0};
    float cooldown_ = 2;
};

}  // namespace hb
