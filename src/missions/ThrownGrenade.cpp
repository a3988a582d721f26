/*
 * Moves a grenade by calculation alone and sets it off when its fuse runs out. launch builds the
 * object and fills in both ends of the flight and the thrower; from then on update derives the
 * position from Age, and explode deals the damage and removes the object.
 */
#include "missions/ThrownGrenade.h"

#include "level/GamePlayUIController.h"
#include "missions/BlastFlash.h"
#include "missions/Hitpoints.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace hb {

GameObject& ThrownGrenade::launch(const Vec3& from, const Vec3& to, GameObject& thrower) {
    GameObject& o = createObject("Grenade");
    o.transform.setPosition(from);
    o.transform.localScale = Vec3(0.25f);
    auto& look = o.addComponent<MeshRenderer>();
    look.mesh = "sphere";
    look.material.color = Color{0.2f, 0.3f, 0.15f, 1};
    auto& g = o.addComponent<ThrownGrenade>();
    g.From = from;
    g.To = to;
    g.Thrower = &thrower;
    return o;
}

void ThrownGrenade::update() {
    Age += Time::deltaTime();
    const float t = std::min(1.0f, Age / FlightTime);
    Vec3 p = math::lerp(From, To, t);
    // The added height is 6 * t * (1 - t): zero at both ends and 1.5 at t = 0.5, which is 0.4 s
    // into the default flight.
    p.y += 3.0f * t * (1 - t) * 2;  // the arc
    // Once landed it stays 0.3 below To.y until the fuse ends, by default from 0.8 s to 2 s.
    if (t >= 1) p.y = To.y - 0.3f;
    transform().setPosition(p);
    if (Age >= Fuse) explode();
}

void ThrownGrenade::explode() {
    const Vec3 at = transform().position();
    BlastFlash::spawn(at, Radius);
    Log::info("Grenade exploded");
    // The thrower in reach is killed: the level fails by the grenade.
    if (GameObject* thrower = Thrower.tryGet()) {
        Vec3 d = thrower->transform.position() - at;
        if (glm::length(d) <= Radius) {
            // Set before the damage, so the flag already stands if the death is handled inside
            // takeDamage.
            if (auto* screen = GamePlayUIController::share.tryGet()) screen->gernadeKill = true;
            if (auto* hp = thrower->getComponent<Hitpoints>()) hp->takeDamage(hp->Health, DamageKind::Grenade);
        }
    }
    Hitpoints::blast(at, Radius, Damage, DamageKind::Grenade, Thrower.tryGet());
    destroy(gameObject());
    // Age stays past Fuse, so another update would explode again; disabling the component prevents
    // that even if the object is not removed at once.
    setEnabled(false);
}

void ThrownGrenade::describe(Describer<ThrownGrenade>& d) {
    d.field("From", &ThrownGrenade::From);
    d.field("To", &ThrownGrenade::To);
    d.field("FlightTime", &ThrownGrenade::FlightTime);
    d.field("Fuse", &ThrownGrenade::Fuse);
    d.field("Radius", &ThrownGrenade::Radius);
    d.field("Damage", &ThrownGrenade::Damage);
    d.field("Age", &ThrownGrenade::Age);
    d.field("Thrower", &ThrownGrenade::Thrower);
}
HB_COMPONENT(ThrownGrenade);

}  // namespace hb
