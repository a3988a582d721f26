#pragma once
// A mine under the ground of a template level: the player stepping into its trigger sets it
// off; the blast kills them and the level fails by the mine.
#include "platform/Component.h"

namespace hb {

class Collider;

class Landmine : public Component {
public:
    bool Exploded = false;

    void onTriggerEnter(Collider& other) override;
    static void describe(Describer<Landmine>& d);
};

}  // namespace hb
