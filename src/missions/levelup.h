#pragma once
// A zone that only notes in the log that the player arrived.
#include "platform/Component.h"

namespace hb {

class Collider;

class levelup : public Component {
public:
    void onTriggerEnter(Collider& other) override;

    static void describe(Describer<levelup>& d);
};

}  // namespace hb
