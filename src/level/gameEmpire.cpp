/*
 * Registers the instance and the two per-level lists by name, and declares the class as an asset.
 */
#include "level/gameEmpire.h"

namespace hb {

void gameEmpire::describe(hb::Describer<gameEmpire>& d) {
    d.shared("instance", &gameEmpire::instance);
    d.field("levelTimes", &gameEmpire::levelTimes);
    d.field("levelObjectives", &gameEmpire::levelObjectives);
}
HB_ASSET(gameEmpire);

}  // namespace hb
