#pragma once
// The walkway sets of a bus: points from the stop to the door (parked forward or in reverse)
// and the way leaving passengers walk off. The points ride with the bus; each carries a trigger
// that moves passengers on to the next point.
#include "platform/Component.h"

namespace hb {

class myWayPoints : public Component {
public:
    static Ref<myWayPoints> instance;  // the newest bus's sets; with one bus active, that bus
    Array<Ref<GameObject>> allWayPoints;     // stop to door, parked forward
    Array<Ref<GameObject>> dropWayPoints;    // leaving passengers walk away along these
    Array<Ref<GameObject>> secondWayPoints;  // stop to door, parked in reverse

    static void describe(Describer<myWayPoints>& d);
    void awake() override;
};

}  // namespace hb
