#pragma once
// What a soldier, a tank or a building can take before it falls: hit points, the kind of the
// last hit, and armour that only rockets and bombs get through. Shots, blasts and mines all
// land here; the owner's own component looks at `dead()` and falls, burns or fails the level.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

enum class DamageKind { Bullet = 0, Rocket = 1, Grenade = 2, Bomb = 3, Mine = 4 };

class Hitpoints : public Component {
public:
    float Health = 100;
    float MaxHealth = 100;
    bool Armoured = false;    // a tank or a bunker: only rockets and planted bombs hurt it
    int HitsTaken = 0;        // hits that did harm, so the owner notices it was shot
    int LastDamageKind = -1;  // a DamageKind, -1 before the first hit
    int HitsShrugged = 0;     // hits the armour stopped

    bool dead() const { return Health <= 0; }
    // Takes the hit; returns the hit points it cost (0 when the armour held or it was dead).
    float takeDamage(float amount, DamageKind kind);
    void heal() { Health = MaxHealth; }

    // Everything with hit points within `radius` of `centre` takes `damage`, less toward the
    // edge; `spare` (the thrower) and what lies under it are left out.
    static void blast(const Vec3& centre, float radius, float damage, DamageKind kind, const GameObject* spare);

    static void describe(Describer<Hitpoints>& d);
};

}  // namespace hb
