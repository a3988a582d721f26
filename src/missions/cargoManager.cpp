/*
 * Switches on the child whose position equals the current level index; the other children are left
 * as they are.
 */
#include "missions/cargoManager.h"

#include "shared/LevelReports.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

void cargoManager::start() { activeCargo(); }

void cargoManager::activeCargo() {
    const int level = LevelReports::currentLevel();
    // The index counts from 0, so ten children accept 0 to 9; anything else is logged and switches
    // nothing on.
    if (level < 0 || level >= transform().childCount()) {
        Log::error(fmt::format("cargoManager on {}: no cargo set for level index {} ({} sets)",
                               gameObject().path(), level, transform().childCount()));
        return;
    }
    transform().getChild(level).gameObject().setActive(true);
}

void cargoManager::describe(Describer<cargoManager>& d) {
    d.op("activeCargo", &cargoManager::activeCargo);
}
HB_COMPONENT(cargoManager);

}  // namespace hb
