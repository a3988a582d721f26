#pragma once
// A zone that halts the figure or vehicle moving on a path (the path follower on this same
// object) while the player stays inside, and sets it going again when the player leaves.
#include "platform/Component.h"
#include "platform/PathFollower.h"

namespace hb {

class controller : public Component {
public:
    Ref<PathFollower> mMove;  // taken from its own object at start
    float stopSpeed = 0;
    float moveSpeed = 0;

    static void describe(Describer<controller>& d);
    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace hb
