#pragma once
// The minimap's compass: its object turns with the followed object's heading. Drawn as a
// needle in the map's corner, so the turn is about the screen's axis: the object's z angle is
// minus the heading (a heading of 90, east, turns the needle a quarter to the right).
// Without a target of its own it follows the target of the minimap that names it.
#include <vector>

#include "platform/Component.h"

namespace hb {

class Minimap;

class MinimapCompass : public Component {
public:
    Ref<GameObject> target;  // followed object
    float heading = 0;       // its yaw, degrees clockwise from north

    static void describe(Describer<MinimapCompass>& d);
    void lateUpdate() override;
    // Turns the compass to `degrees` of heading.
    void show(float degrees);

private:
    // The maps there were when last looked (Minimap::changes then), in the scene's order.
    std::vector<Ref<Minimap>> maps_;
    unsigned long mapsSeen_ = ~0ul;
};

}  // namespace hb
