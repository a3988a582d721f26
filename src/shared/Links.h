#pragma once
// How one game subsystem reaches a role of another that it must not depend on: through a link,
// a namespace of free functions named for what it reaches (`AdDisplayPoints` for the ad
// manager, `LevelReports` for the level run, `DrivingControls` for the door controller's
// driving controls). Every call asks the role's class-wide instance afresh, so after a scene
// change it reaches the new scene's role; while there is none it writes one log line naming
// what is missing and does nothing, and a question answers no. Tests put stand-ins in a role's
// place through the link's `standIns()`; an empty stand-in reaches the real role.
namespace hb {

// Takes every link's stand-ins away: the next call reaches the real roles again.
void resetLinks();

}  // namespace hb
