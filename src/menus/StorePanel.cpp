/*
 * Shows the store's balances and guards its purchases. update copies the balances from
 * StoreController into the labels, and the purchase methods test the coins before calling the
 * store, whose own methods add the items regardless. When the coins fall short, a preference flag
 * tells UnsufficienctAmountPanel which item was wanted.
 */
#include "menus/StorePanel.h"

#include "shared/CoinText.h"
#include "menus/StoreController.h"
#include "menus/UnsufficienctAmountPanel.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace hb {

void StorePanel::update() {
    // While UnsufficienctAmountPanel holds the time scale at 0, the labels keep their last text.
    if (Time::timeScale() == 0) return;
    auto* store = StoreController::Instance.tryGet();
    // Instance is empty until StoreController::start has run, so early frames can pass without a
    // store.
    if (!store) return;
    if (auto* t = GernaCount.tryGet()) t->text = std::to_string(store->TotalGernades);
    if (auto* t = CoinsCount.tryGet()) t->text = menus::coinText(store->totalScore);
    if (auto* t = HealthPackets.tryGet()) t->text = std::to_string(store->TotalHealthPackets);
}

void StorePanel::PurchaseGernade(int amount) {
    StoreController& store = *StoreController::Instance;
    // GernadPrice serves this test only; the store charges its own kItemCost. At a price of 100
    // with 250 coins, 2 grenades pass with 50 left and 3 fail at -50.
    if (store.totalScore - GernadPrice * static_cast<float>(amount) >= 0) {
        store.PurchaseGernades(amount);
    } else {
        // Must be set before the panel opens, because ShowUnsuffienPanel reads it to choose the
        // icon.
        Prefs::setInt("Gernades", 1);
        UnsufficienctAmountPanel::share->ShowUnsuffienPanel();
    }
}

void StorePanel::PurchaseMeidKit(int amount) {
    StoreController& store = *StoreController::Instance;
    if (store.totalScore - MidKitPrice * static_cast<float>(amount) >= 0) {
        store.PurchaseHealthBoxes(amount);
    } else {
        // The panel tests this key first, so health wins even if the grenade flag is also set.
        Prefs::setInt("Health", 1);
        UnsufficienctAmountPanel::share->ShowUnsuffienPanel();
    }
}

void StorePanel::CloseBtnClick() {
    CurrentPanel->setActive(false);
    PreviousPanel->setActive(true);
}

void StorePanel::describe(Describer<StorePanel>& d) {
    d.field("GernadPrice", &StorePanel::GernadPrice);
    d.field("MidKitPrice", &StorePanel::MidKitPrice);
    d.field("GernaCount", &StorePanel::GernaCount);
    d.field("CoinsCount", &StorePanel::CoinsCount);
    d.field("HealthPackets", &StorePanel::HealthPackets);
    d.field("CurrentPanel", &StorePanel::CurrentPanel);
    d.field("PreviousPanel", &StorePanel::PreviousPanel);
    d.op("PurchaseGernade", &StorePanel::PurchaseGernade);
    d.op("PurchaseMeidKit", &StorePanel::PurchaseMeidKit);
    d.op("CloseBtnClick", &StorePanel::CloseBtnClick);
}
HB_COMPONENT(StorePanel);

}  // namespace hb
