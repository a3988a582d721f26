/*
 * Hides and shows the driving controls through the door controller's named operations, so a scene
 * without a gateManager is simply left alone.
 */
#include "level/DrivingControls.h"

#include "level/ByName.h"

namespace DrivingControls {

void hide() {
    if (hb::Component* door = byName::classWide("gateManager", "instance"))
        byName::call(*door, "hideControls");
}

void show() {
    if (hb::Component* door = byName::classWide("gateManager", "instance"))
        byName::call(*door, "showControls");
}

}  // namespace DrivingControls
