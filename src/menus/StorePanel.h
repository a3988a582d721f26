#pragma once
// Sells grenades and medical kits for coins and shows the three balances.
#include "platform/Component.h"
#include "platform/ui/Text.h"

namespace hb {

class StorePanel : public Component {
public:
    float GernadPrice = 0;  // coins per grenade, for the affordability test
    float MidKitPrice = 0;  // coins per medical kit
    Ref<Text> GernaCount;
    Ref<Text> CoinsCount;
    Ref<Text> HealthPackets;
    Ref<GameObject> CurrentPanel;
    Ref<GameObject> PreviousPanel;

    void update() override;

    void PurchaseGernade(int amount);
    void PurchaseMeidKit(int amount);
    void CloseBtnClick();

    static void describe(Describer<StorePanel>& d);
};

}  // namespace hb
