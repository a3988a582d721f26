/*
 * Chooses which template level to set up from the saved LevelNumber, accepting 1 to Levels; for
 * any other number the index already in the setup object stands.
 */
#include "missions/TemplateLevelPicker.h"

#include <fmt/format.h>

#include "level/playerPositionHoldar.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hb {

void TemplateLevelPicker::awake() {
    playerPositionHoldar* setup = LevelSetup.tryGet();
    if (!setup) {
        Log::error("TemplateLevelPicker: LevelSetup is not set; the level is not set up");
        return;
    }
    const int n = Prefs::getInt("LevelNumber");
    if (n >= 1 && n <= Levels) setup->PlayerCurrentPosIndex = n;
    else Log::info(fmt::format("TemplateLevelPicker: LevelNumber {} names no template level; level {} is set up",
                               n, setup->PlayerCurrentPosIndex));
    // Activated after the index is written, so code that runs on activation finds the chosen level
    // in place.
    setup->gameObject().setActive(true);
}

void TemplateLevelPicker::describe(Describer<TemplateLevelPicker>& d) {
    d.field("LevelSetup", &TemplateLevelPicker::LevelSetup);
    d.field("Levels", &TemplateLevelPicker::Levels);
}
HB_COMPONENT(TemplateLevelPicker);

}  // namespace hb
