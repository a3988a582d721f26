#pragma once
// A trigger zone that only notes the player's arrival in the log.
#include "platform/Component.h"

namespace hb {

class levelup : public Component {
public:
    static void describe(Describer<levelup>&) {}
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
