#pragma once
// The item store's coin packs, bought through the device's in-app store. Each pack names the
// store's product and the coins it adds to the balance "TotalScore"; its button shows the
// price the store lists and waits while a purchase is answered. A purchase that ends after the
// store screen has gone still pays its coins into the saved balance.
#include <string>

#include "platform/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hb {

struct CoinPack {
    std::string productId;  // the in-app store's product
    float coins = 0;
    Ref<Button> button;
    Ref<Text> label;  // "500 coins  0.99 EUR"

    static void describe(Describer<CoinPack>& d);
};

class CoinPacks : public Component {
public:
    Array<CoinPack> packs;
    Ref<Text> status;  // what the last purchase did

    void start() override;
    void update() override;

    void BuyPack(int index);

    static void describe(Describer<CoinPacks>& d);
};

}  // namespace hb
