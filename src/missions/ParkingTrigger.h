#pragma once
// One of the two triggers of a truck bay: while the truck or its trailer stands inside with
// the trailer coupled, it raises its flag on the bay; without the trailer it shows a warning.
#include "platform/Component.h"
#include "platform/ui/Text.h"

namespace hb {

class ParkingManager;

class ParkingTrigger : public Component {
public:
    int tNum = 0;  // 1 drives the bay's t1, 2 drives t2, anything else nothing
    Ref<Text> warning;
    Ref<ParkingManager> tManager;

    static void describe(Describer<ParkingTrigger>& d);
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void setFlag(bool on);
};

}  // namespace hb
