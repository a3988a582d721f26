/*
 * Copies the store's score to the label on each update. Without a store the label keeps its last
 * text, and warned_ limits the log to one line instead of one per frame.
 */
#include "missions/scoretext.h"

#include "shared/CoinText.h"
#include "menus/StoreController.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace hb {

// Whole amounts show without decimals (150), others in their shortest form (150.5).
void scoretext::update() {
    StoreController* store = StoreController::Instance.tryGet();
    if (!store) {
        if (!warned_) Log::warning("scoretext: no StoreController in the scene; no score to show");
        warned_ = true;
        return;
    }
    ScoreText->text = menus::coinText(store->score);
}

void scoretext::describe(Describer<scoretext>& d) { d.field("ScoreText", &scoretext::ScoreText); }
HB_COMPONENT(scoretext);

}  // namespace hb
