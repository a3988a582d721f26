#pragma once
// Level setup of the template levels: moves the player object to the spawn point of the
// template level, switches that level's content on, sets the enemy counter's totals for it,
// and keeps on only the player object chosen in the item store.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class playerPositionHoldar : public hb::Component {
public:
    int PlayerCurrentPosIndex = 0;  // one-based template level number
    hb::Array<hb::Ref<hb::GameObject>> Players;  // the selectable player objects
    hb::Array<hb::Ref<hb::GameObject>> PlayerPositions;  // spawn point per level number - 1
    hb::Array<hb::Ref<hb::GameObject>> LevelScontent;    // content root per level number - 1
    hb::Ref<hb::GameObject> ActiveTruck;  // the player object that is moved and kept on

    // Coins' worth of the first-level gift.
    static constexpr int kGiftGrenades = 2;
    static constexpr int kGiftHealthKits = 1;

    void awake() override;
    void start() override;

    void PlayerPosintingMethod();
    void SetCurrentTruckOn();

    static void describe(hb::Describer<playerPositionHoldar>& d);

private:
    hb::Routine firstLevelGift();
};

}  // namespace hb
