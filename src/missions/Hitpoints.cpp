/*
 * Keeps one object's hit points and works out what a hit costs them. A blast scales its damage by
 * distance and passes it to takeDamage for each target, so armour and death are judged in one
 * place for direct hits and blasts alike.
 */
#include "missions/Hitpoints.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace hb {

float Hitpoints::takeDamage(float amount, DamageKind kind) {
    if (dead() || amount <= 0) return 0;
    if (Armoured && kind != DamageKind::Rocket && kind != DamageKind::Bomb) {
        ++HitsShrugged;
        return 0;
    }
    // Capping the cost at what is left stops Health at zero: 30 damage against 20 points costs and
    // returns 20.
    const float cost = std::min(amount, Health);
    Health -= cost;
    ++HitsTaken;
    LastDamageKind = static_cast<int>(kind);
    return cost;
}

namespace {
bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
}  // namespace

void Hitpoints::blast(const Vec3& centre, float radius, float damage, DamageKind kind, const GameObject* spare) {
    for (Hitpoints* h : findObjectsOfType<Hitpoints>()) {
        if (spare && under(&h->gameObject(), spare)) continue;
        const float d = glm::length(h->transform().position() - centre);
        if (d > radius) continue;
        // Damage falls evenly from full at the centre to half at the edge: 100 damage with radius
        // 10 gives 75 at distance 5.
        h->takeDamage(damage * (1 - 0.5f * d / radius), kind);
    }
}

void Hitpoints::describe(Describer<Hitpoints>& d) {
    d.field("Health", &Hitpoints::Health);
    d.field("MaxHealth", &Hitpoints::MaxHealth);
    d.field("Armoured", &Hitpoints::Armoured);
    d.field("HitsTaken", &Hitpoints::HitsTaken);
    d.field("LastDamageKind", &Hitpoints::LastDamageKind);
    d.field("HitsShrugged", &Hitpoints::HitsShrugged);
    d.op("heal", &Hitpoints::heal);
}
HB_COMPONENT(Hitpoints);

}  // namespace hb
