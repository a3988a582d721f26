#pragma once
// The floating guidance arrow: keeps level, turns toward the parking place and hides once the
// vehicle is near it.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace hb {

class Helper : public Component {
public:
    Ref<GameObject> Target;     // the object tagged "ParkPlace"
    float DistanceToHide = 0;   // metres
    bool Started = false;

    static void describe(Describer<Helper>& d);
    void start() override;
    void update() override;

private:
    Routine startUp();
};

}  // namespace hb
