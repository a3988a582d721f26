/*
 * Writes the difficulty picked on a button into the preferences under "Difficulty", where it
 * outlives the scene that set it.
 */
#include "level/DifficuiltyController.h"

#include "platform/Prefs.h"

namespace hb {

void DifficuiltyController::GameDifficulty(int index) { hb::Prefs::setInt("Difficulty", index); }

void DifficuiltyController::describe(hb::Describer<DifficuiltyController>& d) {
    d.op("GameDifficulty", &DifficuiltyController::GameDifficulty);
}
HB_COMPONENT(DifficuiltyController);

}  // namespace hb
