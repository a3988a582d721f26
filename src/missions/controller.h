#pragma once
// A zone that halts a vehicle or figure moving on a path while the player is inside it, and
// sends it on at its own speed when the player leaves.
#include "platform/Component.h"

namespace hb {

class Collider;

class controller : public Component {
public:
    // The path follower on this object, taken at start. Held by its type name so the zone does
    // not tie its build to the path-following package.
    Ref<Component> mMove;
    float stopSpeed = 0;  // path speeds
    float moveSpeed = 0;

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void describe(Describer<controller>& d);

private:
    void setPathSpeed(float speed);
    bool warned_ = false;
};

}  // namespace hb
