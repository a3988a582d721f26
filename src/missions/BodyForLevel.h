#pragma once
// One vehicle serves the truck levels and the bus levels: it wears a truck body (cab, wheels,
// door) in the one and a coach body in the other. The parts of each body are switched on by the
// kind of the current level when the vehicle wakes; the objects the game names stay the same.
#include "platform/Component.h"

namespace hb {

class BodyForLevel : public Component {
public:
    Array<int> truckLevels;              // level indices (from 0) that are truck levels
    Array<Ref<GameObject>> truckParts;   // shown in a truck level
    Array<Ref<GameObject>> busParts;     // shown in a bus level

    // Shows the parts of the current level's kind and hides the others.
    void wearBody();

    static void describe(Describer<BodyForLevel>& d);
    void awake() override;
};

}  // namespace hb
