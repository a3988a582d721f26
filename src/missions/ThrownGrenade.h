#pragma once
// A hand grenade in flight: it arcs from the thrower's hand to where it lands and goes off
// two seconds after the throw. Everything with hit points in its reach is hurt; a player
// caught in it is killed, and the level fails by the grenade.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class ThrownGrenade : public Component {
public:
    Vec3 From{0, 0, 0};
    Vec3 To{0, 0, 0};
    float FlightTime = 0.8f;
    float Fuse = 2.0f;       // seconds from the throw to the blast
    float Radius = 5.0f;     // metres
    float Damage = 150;
    float Age = 0;
    Ref<GameObject> Thrower;

    static GameObject& launch(const Vec3& from, const Vec3& to, GameObject& thrower);
    void update() override;
    static void describe(Describer<ThrownGrenade>& d);

private:
    void explode();
};

}  // namespace hb
