#pragma once
// The balances of the item store: coins, score, high score, health boxes and grenades, each
// saved as it changes. Grenades and health boxes cost 100 coins each.
#include "platform/Component.h"

namespace hb {

class StoreController : public Component {
public:
    static inline Ref<StoreController> Instance;
    float score = 0;  // coins earned since the scene started
    float totalScore = 0;
    float highscore = 0;
    int TotalHealthPackets = 0;
    int TotalGernades = 0;
    bool IsAdReady = false;

    static constexpr float kItemCost = 100;

    void start() override;
    void update() override;

    void ConsumeCoins(float Amount);
    void PurchasCoins(float Amount);
    void PurchaseHealthBoxes(int Amount);
    void ConsumeHealthBoxes(int Amount);
    void PurchaseGernades(int amount);
    void ConsumeGernades(int Amount);
    void WatchVideo_Health();
    void WatchVideo_Gernade();
    void WatchVideo_Coins();
    void SkipBtnClick();

    static void describe(Describer<StoreController>& d);

private:
    void watchVideo(const char* rewardKey);
};

}  // namespace hb
