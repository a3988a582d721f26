/*
 * Sells coin packs through the platform's purchase service and credits the coins when the answer
 * arrives. The labels are filled once at start, the buttons are opened or closed each frame, and
 * BuyPack starts a purchase whose callback pays out and reports the outcome on the status text.
 */
#include "menus/CoinPacks.h"

#include "shared/CoinText.h"
#include "menus/StoreController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Purchases.h"

namespace hb {

namespace {

void showStatus(const Ref<Text>& status, const std::string& text) {
    if (auto* t = status.tryGet()) t->text = text;
}

// Coins always reach the saved balance: through the store's balances while they are on screen,
// straight into the save once they are gone.
void payCoins(float coins) {
    // A live store component takes the coins itself, so its on-screen balance and the payment stay
    // together; the direct write to "TotalScore" is only for when there is none.
    if (auto* store = StoreController::Instance.tryGet()) {
        store->PurchasCoins(coins);
        return;
    }
    Prefs::setFloat("TotalScore", Prefs::getFloat("TotalScore") + coins);
}

}  // namespace

void CoinPack::describe(Describer<CoinPack>& d) {
    d.field("productId", &CoinPack::productId);
    d.field("coins", &CoinPack::coins);
    d.field("button", &CoinPack::button);
    d.field("label", &CoinPack::label);
}
HB_RECORD(CoinPack);

void CoinPacks::start() {
    for (int i = 0; i < packs.length(); ++i) {
        const CoinPack& pack = packs[i];
        const auto product = purchases::product(pack.productId);
        if (!product)
            Log::warning(fmt::format("{}: the in-app store has no product \"{}\"; pack {} cannot be bought",
                                     gameObject().path(), pack.productId, i));
        // A pack without a store product still gets a label, with "-" in place of the price.
        if (auto* label = pack.label.tryGet())
            label->text = fmt::format("{} coins  {}", menus::coinText(pack.coins), product ? product->price : "-");
    }
}

// Polled every frame, so the buttons close while a purchase is pending and reopen after it without
// the callback having to touch them.
void CoinPacks::update() {
    const bool open = purchases::isAvailable() && !purchases::busy();
    for (int i = 0; i < packs.length(); ++i)
        if (auto* button = packs[i].button.tryGet())
            button->interactable = open && purchases::product(packs[i].productId).has_value();
}

void CoinPacks::BuyPack(int index) {
    if (index < 0 || index >= packs.length()) {
        Log::error(fmt::format("{}: CoinPacks.BuyPack({}): there are {} packs; nothing bought", gameObject().path(),
                               index, packs.length()));
        return;
    }
    const CoinPack pack = packs[index];
    const auto product = purchases::product(pack.productId);
    const std::string title = product ? product->title : pack.productId;
    // The callback captures this reference, the coins and the title by value and not the component
    // itself, so it can still run after the component is destroyed; showStatus then skips a label
    // that is gone.
    Ref<Text> label = status;
    const bool started = purchases::buy(pack.productId, [label, coins = pack.coins, title](
                                                            purchases::PurchaseResult result, const std::string& why) {
        switch (result) {
            case purchases::PurchaseResult::Purchased:
                // Coins are paid in this case only; a failed or cancelled purchase changes just
                // the status text.
                payCoins(coins);
                Log::info(fmt::format("Coin pack bought: {} coins", menus::coinText(coins)));
                showStatus(label, fmt::format("{}: {} coins added", title, menus::coinText(coins)));
                break;
            case purchases::PurchaseResult::Failed:
                showStatus(label, fmt::format("Purchase failed: {}", why));
                break;
            case purchases::PurchaseResult::Cancelled:
                showStatus(label, "Purchase cancelled");
                break;
        }
    });
    showStatus(status, started ? fmt::format("Buying {}...", title) : "The store cannot take a purchase now");
}

void CoinPacks::describe(Describer<CoinPacks>& d) {
    d.field("packs", &CoinPacks::packs);
    d.field("status", &CoinPacks::status);
    d.op("BuyPack", &CoinPacks::BuyPack);
}
HB_COMPONENT(CoinPacks);

}  // namespace hb
