/*
 * Chooses between two sets of parts by looking the current level up in a list, once on awake and
 * again whenever wearBody is run. Repeating it is harmless, as parts are set on or off outright,
 * not toggled.
 */
#include "missions/BodyForLevel.h"

#include <algorithm>

#include "shared/LevelReports.h"
#include "platform/GameObject.h"

namespace hb {

void BodyForLevel::awake() { wearBody(); }

void BodyForLevel::wearBody() {
    const int level = LevelReports::currentLevel();
    // A level missing from the list counts as a bus level.
    const bool truck = std::find(truckLevels.begin(), truckLevels.end(), level) != truckLevels.end();
    // An emptied slot (a part destroyed) is passed over: the rest still change.
    for (auto& part : truckParts)
        if (part) part->setActive(truck);
    for (auto& part : busParts)
        if (part) part->setActive(!truck);
}

void BodyForLevel::describe(Describer<BodyForLevel>& d) {
    d.field("truckLevels", &BodyForLevel::truckLevels);
    d.field("truckParts", &BodyForLevel::truckParts);
    d.field("busParts", &BodyForLevel::busParts);
    d.op("wearBody", &BodyForLevel::wearBody);
}
HB_COMPONENT(BodyForLevel);

}  // namespace hb
