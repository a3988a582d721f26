/*
 * Publishes itself as the shared instance on waking, the latest to wake replacing any earlier one,
 * and forwards a press to the gateManager stored at that moment.
 */
#include "missions/busFinderIncomplete.h"
#include "platform/GameObject.h"

#include "missions/gateManager.h"

namespace hb {

Ref<busFinderIncomplete> busFinderIncomplete::instance;

void busFinderIncomplete::awake() { instance = this; }

// mGateManager has to be set before the first press.
void busFinderIncomplete::pressMe() { mGateManager->press(); }

void busFinderIncomplete::describe(Describer<busFinderIncomplete>& d) {
    d.shared("instance", &busFinderIncomplete::instance);
    d.field("mGateManager", &busFinderIncomplete::mGateManager);
    d.op("pressMe", &busFinderIncomplete::pressMe);
}
HB_COMPONENT(busFinderIncomplete);

}  // namespace hb
