/*
 * Writes one of two fixed values to the drag of the current truck; releaseDrag is a setting, not
 * the drag found before the press.
 */
#include "missions/dragChanger.h"

#include "shared/LevelReports.h"
#include "platform/GameObject.h"
#include "platform/PhysicsRigidbody.h"

namespace hb {

// Looks the truck up at each call, so a change of vehicle is followed; without a truck or a
// Rigidbody nothing happens.
void dragChanger::setDrag(float drag) {
    if (GameObject* truck = LevelReports::currentTruck())
        if (auto* rb = truck->getComponent<Rigidbody>()) rb->drag = drag;
}

void dragChanger::changeDrag() { setDrag(pressDrag); }
void dragChanger::resetDrag() { setDrag(releaseDrag); }

void dragChanger::describe(Describer<dragChanger>& d) {
    d.field("pressDrag", &dragChanger::pressDrag);
    d.field("releaseDrag", &dragChanger::releaseDrag);
    d.op("changeDrag", &dragChanger::changeDrag);
    d.op("resetDrag", &dragChanger::resetDrag);
}
HB_COMPONENT(dragChanger);

}  // namespace hb
