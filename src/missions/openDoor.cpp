/*
 * Passes the button's request on to the gate manager that the shared bus finder holds.
 */
#include "missions/openDoor.h"
#include "platform/GameObject.h"

#include "missions/busFinderIncomplete.h"
#include "missions/gateManager.h"

namespace hb {

void openDoor::open() { busFinderIncomplete::instance->mGateManager->press(); }

void openDoor::describe(Describer<openDoor>& d) { d.op("open", &openDoor::open); }
HB_COMPONENT(openDoor);

}  // namespace hb
