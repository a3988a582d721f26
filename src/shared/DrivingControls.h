#pragma once
// The on-screen driving controls belong to the current vehicle's door controller
// (`gateManager.instance`, with `hideControls` and `showControls`). The level run reaches it
// through its class-wide instance, afresh at every call; in a scene without a door controller
// there are no controls to hide or show: the call says so in the log and does nothing.

namespace hb {

namespace DrivingControls {

void hide();
void show();

}  // namespace DrivingControls

}  // namespace hb
