#include "level/playerPositionHoldar.h"

#include <array>

#include <fmt/format.h>

#include "menus/StoreController.h"
#include "missions/EnemyCounter.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hb {

namespace {
struct Totals {
    int enemies;
    int tasks;
};
// Enemies and tasks of each template level, by number - 1.
constexpr std::array<Totals, 10> kTotals = {{
    {3, 1}, {4, 1}, {5, 1}, {4, 2}, {6, 2}, {7, 2}, {8, 2}, {8, 2}, {8, 2}, {10, 2}}};

// The scene's enemy counter. It publishes itself on creation, which may come after ours.
hb::EnemyCounter* enemyCounter() {
    if (auto* counter = hb::EnemyCounter::_instance.tryGet()) return counter;
    return hb::findObjectOfType<hb::EnemyCounter>(true);
}
}  // namespace

void playerPositionHoldar::awake() {
    PlayerPosintingMethod();
    SetCurrentTruckOn();
}

// The counters count from the totals at their start; this runs after our creation's totals.
void playerPositionHoldar::start() {
    PlayerCurrentPosIndex = hb::Prefs::getInt("LevelNumber");
    hb::EnemyCounter* counter = enemyCounter();
    if (!counter) {
        hb::Log::warning("playerPositionHoldar: no EnemyCounter in the scene; no counters to set");
        return;
    }
    counter->EnemiesLeft = counter->TotalEnemies;
    counter->TaskLeft = counter->TaskTotal;
}

void playerPositionHoldar::PlayerPosintingMethod() {
    const int n = PlayerCurrentPosIndex;
    if (n < 1 || n > static_cast<int>(kTotals.size())) return;
    const int i = n - 1;
    if (i >= PlayerPositions.length() || i >= LevelScontent.length()) {
        hb::Log::error(fmt::format(
            "playerPositionHoldar: template level {} has no spawn point or content ({} in PlayerPositions, {} in LevelScontent)",
            n, PlayerPositions.length(), LevelScontent.length()));
        return;
    }
    hb::GameObject& spawn = PlayerPositions[i].get();
    ActiveTruck->transform.setPosition(spawn.transform.position());
    ActiveTruck->transform.setEulerAngles(spawn.transform.eulerAngles());
    LevelScontent[i]->setActive(true);
    if (hb::EnemyCounter* counter = enemyCounter()) {
        counter->TotalEnemies = kTotals[i].enemies;
        counter->TaskTotal = kTotals[i].tasks;
    } else {
        hb::Log::warning("playerPositionHoldar: no EnemyCounter in the scene; the level's totals are not set");
    }
    if (n == 1 && hb::Prefs::getInt("PlayerLevel1Once") == 0) startRoutine("firstLevelGift", firstLevelGift());
}

// The item store's balances are loaded before its first frame, after our creation: the gift
// waits for them so it adds to the saved grenades and kits instead of overwriting them.
hb::Routine playerPositionHoldar::firstLevelGift() {
    if (!hb::StoreController::Instance) co_await hb::nextFrame();
    hb::StoreController* store = hb::StoreController::Instance.tryGet();
    if (!store) {
        hb::Log::warning("playerPositionHoldar: no StoreController in the scene; the first-level gift waits for a later start");
        co_return;
    }
    hb::Prefs::setInt("PlayerLevel1Once", 1);
    store->PurchaseGernades(kGiftGrenades);
    store->PurchaseHealthBoxes(kGiftHealthKits);
}

// The last entry of Players is never switched on or off here.
void playerPositionHoldar::SetCurrentTruckOn() {
    const int s = hb::Prefs::getInt("SlectedWeaponIndex");
    if (s < 0 || s >= Players.length()) {
        hb::Log::error(fmt::format("playerPositionHoldar: SlectedWeaponIndex {} is not a player object ({} in Players); none switched",
                                   s, Players.length()));
        return;
    }
    hb::GameObject* chosen = Players[s].tryGet();
    for (int i = 0; i < Players.length() - 1; ++i) {
        hb::GameObject* player = Players[i].tryGet();
        if (!player) continue;
        if (player == chosen) {
            ActiveTruck = player;
            player->setActive(true);
        } else {
            player->setActive(false);
        }
    }
}

void playerPositionHoldar::describe(hb::Describer<playerPositionHoldar>& d) {
    d.field("PlayerCurrentPosIndex", &playerPositionHoldar::PlayerCurrentPosIndex);
    d.field("Players", &playerPositionHoldar::Players);
    d.field("PlayerPositions", &playerPositionHoldar::PlayerPositions);
    d.field("LevelScontent", &playerPositionHoldar::LevelScontent);
    d.field("ActiveTruck", &playerPositionHoldar::ActiveTruck);
    d.op("PlayerPosintingMethod", &playerPositionHoldar::PlayerPosintingMethod);
    d.op("SetCurrentTruckOn", &playerPositionHoldar::SetCurrentTruckOn);
}
HB_COMPONENT(playerPositionHoldar);

}  // namespace hb
