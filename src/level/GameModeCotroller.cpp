/*
 * Two button handlers that keep the play mode as one saved number, "GameMode": 0 for alone, 1 for
 * a team, the later press replacing the earlier.
 */
#include "level/GameModeCotroller.h"

#include "platform/Prefs.h"

namespace hb {

void GameModeCotroller::AloneGameMode() { hb::Prefs::setInt("GameMode", 0); }

void GameModeCotroller::TeamGameMode() { hb::Prefs::setInt("GameMode", 1); }

void GameModeCotroller::describe(hb::Describer<GameModeCotroller>& d) {
    d.op("AloneGameMode", &GameModeCotroller::AloneGameMode);
    d.op("TeamGameMode", &GameModeCotroller::TeamGameMode);
}
HB_COMPONENT(GameModeCotroller);

}  // namespace hb
