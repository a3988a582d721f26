/*
 * Rewrites the label every frame from the store's running total, so it needs a live
 * StoreController instance.
 */
#include "menus/InAppCoins.h"

#include "shared/CoinText.h"
#include "menus/StoreController.h"

namespace hb {

void InAppCoins::update() { _CoinsCount->text = menus::coinText(StoreController::Instance->totalScore); }

void InAppCoins::describe(Describer<InAppCoins>& d) { d.field("_CoinsCount", &InAppCoins::_CoinsCount); }
HB_COMPONENT(InAppCoins);

}  // namespace hb
