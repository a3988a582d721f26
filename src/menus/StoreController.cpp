/*
 * Keeps the store's balances in memory and writes them through to the preferences as they change.
 * start loads the saved values and publishes Instance, which StorePanel uses to read balances and
 * request purchases, so other components can reach the store only after start has run. Both item
 * purchases take their coins through ConsumeCoins, while update follows score and saves a new
 * record. The video buttons share watchVideo, which grants nothing itself and only leaves a
 * preference flag set to 1.
 */
#include "menus/StoreController.h"

#include "menus/ConnectionavailabiltyModified.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace hb {

// score is not loaded, so it begins at 0 for each new controller while the spendable total carries
// over.
void StoreController::start() {
    Instance = Ref<StoreController>(this);
    highscore = Prefs::getFloat("HighScore");
    totalScore = Prefs::getFloat("TotalScore");
    TotalHealthPackets = Prefs::getInt("HealthBoxes");
    TotalGernades = Prefs::getInt("TotalGernades");
}

void StoreController::update() {
    // score is a public field, so testing it each frame also catches changes made outside
    // PurchasCoins. The strict comparison avoids a save while score merely equals the record.
    if (score > highscore) {
        highscore = score;
        Prefs::setFloat("HighScore", highscore);
    }
}

// Spending more than is held changes nothing, and the caller gets no result to tell it so. With
// 250 coins, 200 leaves 50 and 250 leaves 0, but 300 leaves the 250 untouched.
void StoreController::ConsumeCoins(float Amount) {
    if (totalScore - Amount >= 0) {
        totalScore -= Amount;
        Prefs::setFloat("TotalScore", totalScore);
    }
}

// Coins count twice: score feeds the high score and totalScore is what can be spent. ConsumeCoins
// lowers only totalScore, so spending never reduces the score.
void StoreController::PurchasCoins(float Amount) {
    score += Amount;
    totalScore += Amount;
    Prefs::setFloat("TotalScore", totalScore);
}

// The boxes are added even when the coins do not suffice; callers test the balance first.
void StoreController::PurchaseHealthBoxes(int Amount) {
    TotalHealthPackets += Amount;
    ConsumeCoins(static_cast<float>(Amount) * kItemCost);
    Prefs::setInt("HealthBoxes", TotalHealthPackets);
}

void StoreController::ConsumeHealthBoxes(int Amount) {
    // A request for more boxes than are held is dropped whole: with 5 held, taking 7 gives -2 and
    // the count stays 5.
    if (const int left = math::subtractSaturated(TotalHealthPackets, Amount); left >= 0) {
        TotalHealthPackets = left;
        Prefs::setInt("HealthBoxes", TotalHealthPackets);
    }
}

void StoreController::PurchaseGernades(int amount) {
    ConsumeCoins(static_cast<float>(amount) * kItemCost);
    // Builds on the saved count, not the field, so a change another component saved is kept.
    TotalGernades = math::addSaturated(Prefs::getInt("TotalGernades"), amount);
    Prefs::setInt("TotalGernades", TotalGernades);
}

void StoreController::ConsumeGernades(int Amount) {
    // Starts from the saved count as well. With 2 saved, using 3 gives -1, so saved stays 2; the
    // field is still brought in line with it.
    int saved = Prefs::getInt("TotalGernades");
    if (const int left = math::subtractSaturated(saved, Amount); left >= 0) saved = left;
    TotalGernades = saved;
    Prefs::setInt("TotalGernades", TotalGernades);
}

// rewardKey names the preference that records the request. It is set only when a connectivity
// object exists, reports a connection and IsAdReady is true.
void StoreController::watchVideo(const char* rewardKey) {
    auto* net = ConnectionavailabiltyModified::share.tryGet();
    if (net && net->InternetConectionAvailable() && IsAdReady) {
        Prefs::setInt(rewardKey, 1);
        return;
    }
    if (net) net->ShowNonetworkPanel();
    else Log::warning(fmt::format("{}: no ConnectionavailabiltyModified for the no-network panel", gameObject().path()));
}

void StoreController::WatchVideo_Health() { watchVideo("Health"); }
void StoreController::WatchVideo_Gernade() { watchVideo("Gernades"); }
void StoreController::WatchVideo_Coins() { watchVideo("Coins"); }

void StoreController::SkipBtnClick() {
    if (Time::timeScale() != 1) Time::setTimeScale(1);
}

// watchVideo is not registered; its three wrappers are, each with a fixed key.
void StoreController::describe(Describer<StoreController>& d) {
    d.shared("Instance", &StoreController::Instance);
    d.field("score", &StoreController::score);
    d.field("totalScore", &StoreController::totalScore);
    d.field("highscore", &StoreController::highscore);
    d.field("TotalHealthPackets", &StoreController::TotalHealthPackets);
    d.field("TotalGernades", &StoreController::TotalGernades);
    d.field("IsAdReady", &StoreController::IsAdReady);
    d.op("ConsumeCoins", &StoreController::ConsumeCoins);
    d.op("PurchasCoins", &StoreController::PurchasCoins);
    d.op("PurchaseHealthBoxes", &StoreController::PurchaseHealthBoxes);
    d.op("ConsumeHealthBoxes", &StoreController::ConsumeHealthBoxes);
    d.op("PurchaseGernades", &StoreController::PurchaseGernades);
    d.op("ConsumeGernades", &StoreController::ConsumeGernades);
    d.op("WatchVideo_Health", &StoreController::WatchVideo_Health);
    d.op("WatchVideo_Gernade", &StoreController::WatchVideo_Gernade);
    d.op("WatchVideo_Coins", &StoreController::WatchVideo_Coins);
    d.op("SkipBtnClick", &StoreController::SkipBtnClick);
}
HB_COMPONENT(StoreController);

}  // namespace hb
