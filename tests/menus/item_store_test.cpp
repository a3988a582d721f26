// The item store of the template levels on a small scene: items bought and equipped for coins,
// grenades and health kits, and the short-balance panel with its video offers.
#include <climits>

#include <gtest/gtest.h>

#include "MenuScene.h"
#include "menus/ChangeMaterialOfTruck.h"
#include "menus/ConnectionavailabiltyModified.h"
#include "menus/Store.h"
#include "menus/StoreController.h"
#include "menus/StorePanel.h"
#include "menus/UnsufficienctAmountPanel.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hb {
namespace {

using menutest::MenuScene;

// Plays through the item store by calling its button methods and reading back saved preferences,
// panel states and labels. The scene text wires the store, the kit counter, the balances and the
// short-balance panel to one small object tree, and they share their state through preferences
// such as TotalScore and the reward flags. Preferences meant to affect the start must be written
// before the scene is loaded. The short-balance panel also stops time, so tests that open it set
// the time scale running again.
const char* kItemStore = R"({"name": "items", "objects": [
  {"name": "Balances", "components": [{"type": "StoreController", "IsAdReady": true}]},
  {"name": "Net", "components": [{"type": "ConnectionavailabiltyModified", "NonetworkPanel": "UI/NoNetwork"}]},
  {"name": "UI", "components": [
     {"type": "UnsufficienctAmountPanel", "thisPanel": "UI/Short", "AdReady": true,
      "itmeIcons": ["health", "grenade", "coins"], "TargetImage": "UI/Short/Icon"},
     {"type": "InAppCoins", "_CoinsCount": "UI/Coins"}],
   "children": [
     {"name": "Coins", "components": [{"type": "Text"}]},
     {"name": "Short", "active": false, "children": [{"name": "Icon", "components": [{"type": "Image"}]}]},
     {"name": "NoNetwork", "active": false},
     {"name": "Levels", "active": false},
     {"name": "Play", "active": false},
     {"name": "Items", "components": [
       {"type": "Store", "ConfirmPurchasepanel": "UI/Items/Confirm", "WeaponPrice": "UI/Items/Price",
        "BuyButton": "UI/Items/Buy", "EquipedButton": "UI/Items/Equip", "Currentpanel": "UI/Items",
        "PrevPanel": "UI/Levels", "NextPanel": "UI/Play",
        "AllWeapons": [{"price": 0, "indexofweapon": 0, "LockedTitle": "UI/Items/Lock0"},
                       {"price": 1500, "indexofweapon": 1, "LockedTitle": "UI/Items/Lock1"},
                       {"price": 99.5, "indexofweapon": 2, "LockedTitle": "UI/Items/Lock2"}],
        "AllWeapon3DMesh": ["Model0", "Model1", "Model2"],
        "WeaponInfo": ["UI/Items/Info0", "UI/Items/Info1", "UI/Items/Info2"]},
       {"type": "StorePanel", "GernadPrice": 50, "MidKitPrice": 100, "GernaCount": "UI/Items/Grenades",
        "CoinsCount": "UI/Items/CoinCount", "HealthPackets": "UI/Items/Health", "CurrentPanel": "UI/Items",
        "PreviousPanel": "UI/Levels"}],
      "children": [
        {"name": "Confirm", "active": false}, {"name": "Price", "components": [{"type": "Text"}]},
        {"name": "Buy"}, {"name": "Equip"}, {"name": "Lock0"}, {"name": "Lock1"}, {"name": "Lock2"},
        {"name": "Info0"}, {"name": "Info1"}, {"name": "Info2"},
        {"name": "Grenades", "components": [{"type": "Text"}]},
        {"name": "CoinCount", "components": [{"type": "Text"}]},
        {"name": "Health", "components": [{"type": "Text"}]}]}]},
  {"name": "Model0"}, {"name": "Model1"}, {"name": "Model2"},
  {"name": "Truck", "components": [
     {"type": "MeshRenderer"},
     {"type": "ChangeMaterialOfTruck", "TruckMaterial": "Truck", "Trucktextues": ["#ff0000", "#00ff00", "#0000ff"]}]}
]})";

// Components are looked up by path at every call instead of being kept, so the helpers still find
// the right ones after a test loads the scene a second time.
class ItemStore : public ::testing::Test {
protected:
    MenuScene s;
    Store& store() { return s.get<Store>("UI/Items"); }
    StoreController& balances() { return s.get<StoreController>("Balances"); }
    StorePanel& kits() { return s.get<StorePanel>("UI/Items"); }
    UnsufficienctAmountPanel& shortPanel() { return s.get<UnsufficienctAmountPanel>("UI"); }
    std::string price() { return s.get<Text>("UI/Items/Price").text; }
    void open(float coins) {
        // The balance is saved first because loading also runs the first frame, by which time the
        // components may have read it.
        Prefs::setFloat("TotalScore", coins);
        s.load(kItemStore);
    }
};

TEST_F(ItemStore, TheFirstRunOwnsTheFirstItemAndShowsItSelected) {
    open(0);
    // The mark records that the first-run setup has been done; the same setup gives the player
    // item 0, which costs nothing.
    EXPECT_EQ(Prefs::getInt("RepeatOnce"), 1);
    EXPECT_EQ(Prefs::getInt("Weapon_0"), 1);
    EXPECT_FALSE(store().AllWeapons[0].Locked);
    EXPECT_TRUE(store().AllWeapons[1].Locked);
    EXPECT_EQ(price(), "Selected");
    EXPECT_FALSE(s.at("UI/Items/Buy").activeSelf());
    EXPECT_TRUE(s.at("UI/Items/Equip").activeSelf());
    EXPECT_TRUE(s.at("Model0").activeSelf());
    EXPECT_FALSE(s.at("Model1").activeSelf());
}

TEST_F(ItemStore, PagingStopsAtBothEndsAndShowsPricesInShortForm) {
    open(0);
    // Already at the first item, so stepping back must leave index 0 instead of going to -1 or
    // round to the end.
    store().PreviousWeaponBtnClick();
    EXPECT_EQ(store().currentWeaponindex, 0);
    store().NextWeaponBtnClick();
    EXPECT_EQ(price(), "1500");
    EXPECT_TRUE(s.at("UI/Items/Lock1").activeSelf());
    EXPECT_TRUE(s.at("UI/Items/Buy").activeSelf());
    store().NextWeaponBtnClick();
    // Prices appear without padding zeros: 1500 has no decimals, while 99.5 keeps its single one.
    EXPECT_EQ(price(), "99.5");
    store().NextWeaponBtnClick();
    EXPECT_EQ(store().currentWeaponindex, 2);
    // Browsing saves its position under WeponIndex. The equipped item has a separate key,
    // SlectedWeaponIndex, which paging must not be relied on to change.
    EXPECT_EQ(Prefs::getInt("WeponIndex"), 2);
    EXPECT_TRUE(s.at("Model2").activeSelf());
    EXPECT_TRUE(s.at("UI/Items/Info2").activeSelf());
}

TEST_F(ItemStore, BuyingChargesOnceUnlocksAndShowsTheEquipButton) {
    open(2000);
    store().NextWeaponBtnClick();
    // This click only opens the confirmation panel; the charge and the unlock come with
    // PurchaseYes.
    store().PurchaseBtnClick();
    ASSERT_TRUE(s.at("UI/Items/Confirm").activeSelf());
    store().PurchaseYes();
    // 2000 coins less the price of 1500 leave 500.
    EXPECT_FLOAT_EQ(Prefs::getFloat("TotalScore"), 500);
    EXPECT_EQ(Prefs::getInt("Weapon_1"), 1);
    EXPECT_EQ(Prefs::getInt("UnlockedWeaponIndex"), 1);
    EXPECT_FALSE(s.at("UI/Items/Confirm").activeSelf());
    EXPECT_EQ(price(), "$");
    EXPECT_FALSE(s.at("UI/Items/Buy").activeSelf());
    EXPECT_TRUE(s.at("UI/Items/Equip").activeSelf());
    // Equipping saves the choice, moves the Selected mark from item 0 to item 1 and leads on from
    // the store to the next panel.
    store().EquipButtonClick();
    EXPECT_EQ(Prefs::getInt("SlectedWeaponIndex"), 1);
    EXPECT_TRUE(store().AllWeapons[1].Selected);
    EXPECT_FALSE(store().AllWeapons[0].Selected);
    EXPECT_TRUE(s.at("UI/Play").activeSelf());
    EXPECT_FALSE(s.at("UI/Items").activeSelf());
}

TEST_F(ItemStore, ALockedItemCannotBeEquipped) {
    open(0);
    store().NextWeaponBtnClick();
    store().EquipButtonClick();
    // The saved choice stays at 0, and the store panel stays open because a refused equip does not
    // lead on.
    EXPECT_EQ(Prefs::getInt("SlectedWeaponIndex"), 0);
    EXPECT_TRUE(s.at("UI/Items").activeSelf());
}

TEST_F(ItemStore, TooFewCoinsMarkTheCoinRewardAndPauseOnTheShortBalancePanel) {
    // One coin below the price of 1500, the closest whole balance that must be refused.
    open(1499);
    store().NextWeaponBtnClick();
    store().PurchaseBtnClick();
    EXPECT_FALSE(s.at("UI/Items/Confirm").activeSelf());
    // The flag tells which reward a video would pay for; the icon checked below is chosen to match
    // it.
    EXPECT_EQ(Prefs::getInt("Coins"), 1);
    EXPECT_TRUE(s.at("UI/Short").activeSelf());
    EXPECT_EQ(s.get<Image>("UI/Short/Icon").sprite, "coins");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(Prefs::getFloat("TotalScore"), 1499);
    shortPanel().closeUnsuffienPanel();
    EXPECT_FALSE(s.at("UI/Short").activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    // Closing the panel clears all three reward flags, so a declined offer leaves no reward
    // waiting.
    for (const char* key : {"Coins", "Gernades", "Health"}) EXPECT_EQ(Prefs::getInt(key), 0) << key;
}

// One purchase of grenades or health kits: the balance and amount going in, then the balance and
// count expected afterwards. A refused purchase also names the reward flag and the icon the
// short-balance panel should show.
struct KitCase {
    const char* name;
    bool grenade;
    float coins;
    int amount;
    float coinsAfter;
    int countAfter;
    const char* shortFlag;  // "" when the purchase passes
    const char* icon;
};

class Kits : public ItemStore, public ::testing::WithParamInterface<KitCase> {};

TEST_P(Kits, PassTheirOwnPriceTestThenCostAHundredEach) {
    const auto& c = GetParam();
    open(c.coins);
    if (c.grenade) kits().PurchaseGernade(c.amount);
    else kits().PurchaseMeidKit(c.amount);
    EXPECT_FLOAT_EQ(Prefs::getFloat("TotalScore"), c.coinsAfter);
    EXPECT_EQ(Prefs::getInt(c.grenade ? "TotalGernades" : "HealthBoxes"), c.countAfter);
    // An empty string starts with its terminating zero, so testing the first character tells a
    // passed purchase from a refused one.
    const bool fellShort = *c.shortFlag != 0;
    EXPECT_EQ(s.at("UI/Short").activeSelf(), fellShort);
    if (fellShort) {
        EXPECT_EQ(Prefs::getInt(c.shortFlag), 1);
        EXPECT_EQ(s.get<Image>("UI/Short/Icon").sprite, c.icon);
    }
    // The refused cases open the panel that stops time, so normal speed is restored before the
    // test ends.
    Time::setTimeScale(1);
}

// In the paid grenade case, 250 coins cover two and 2 x 100 is taken, leaving 50. In the short kit
// case, two kits need 200, so 150 coins stay untouched and the count stays 0. The last argument
// turns each name into part of the test's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Purchases, Kits,
    ::testing::Values(KitCase{"grenadeCheapTestChargesNothing", true, 60, 1, 60, 1, "", ""},
                      KitCase{"grenadePaid", true, 250, 2, 50, 2, "", ""},
                      KitCase{"grenadeShort", true, 40, 1, 40, 0, "Gernades", "grenade"},
                      KitCase{"kitPaid", false, 100, 1, 0, 1, "", ""},
                      KitCase{"kitShort", false, 150, 2, 150, 0, "Health", "health"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored count, the amount to use and the count expected to remain; health boxes and grenades
// are both held to the same numbers.
struct ConsumeCase {
    const char* name;
    int have;
    int use;
    int left;
};

class Consuming : public ItemStore, public ::testing::WithParamInterface<ConsumeCase> {};

TEST_P(Consuming, TakesOnlyWhatIsThere) {
    const auto& c = GetParam();
    // Both counts are saved before the scene opens, so the balances start from them.
    Prefs::setInt("HealthBoxes", c.have);
    Prefs::setInt("TotalGernades", c.have);
    open(0);
    balances().ConsumeHealthBoxes(c.use);
    balances().ConsumeGernades(c.use);
    EXPECT_EQ(Prefs::getInt("HealthBoxes"), c.left);
    EXPECT_EQ(Prefs::getInt("TotalGernades"), c.left);
}

// A use larger than the stock takes nothing: 2 with a use of 3 stays 2. A negative use adds, and
// the result must stop at INT_MAX: INT_MAX less -1 would be one too many for an int, and so would
// 3 less INT_MIN.
INSTANTIATE_TEST_SUITE_P(Boxes, Consuming,
                         ::testing::Values(ConsumeCase{"enough", 5, 3, 2}, ConsumeCase{"tooFew", 2, 3, 2},
                                           ConsumeCase{"all", 3, 3, 0},
                                           ConsumeCase{"aNegativeUseAtTheLargestCount", INT_MAX, -1, INT_MAX},
                                           ConsumeCase{"theSmallestUse", 3, INT_MIN, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemStore, EarnedCoinsRaiseTheHighScoreAndSurviveARestart) {
    open(10);
    balances().PurchasCoins(300);
    s.frames(1);
    EXPECT_FLOAT_EQ(Prefs::getFloat("TotalScore"), 310);
    // The high score takes the 300 coins earned, not the balance of 310 that includes the 10 the
    // player began with.
    EXPECT_FLOAT_EQ(Prefs::getFloat("HighScore"), 300);
    balances().ConsumeCoins(400);  // too much: nothing changes
    EXPECT_FLOAT_EQ(Prefs::getFloat("TotalScore"), 310);
    // Loading the scene again stands in for a restart: new components are built, and the total has
    // to come back from preferences.
    s.load(kItemStore);
    EXPECT_FLOAT_EQ(balances().totalScore, 310);
    EXPECT_EQ(s.get<Text>("UI/Coins").text, "310");
}

// Connection and video state for one offer, with the two outcomes expected: whether the reward
// flag is set and whether the no-network panel appears.
struct OfferCase {
    const char* name;
    bool online;
    bool adReady;
    bool marked;   // the reward flag is set
    bool noNetwork;
};

class Offers : public ItemStore, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, MarkTheRewardOnlyWithAConnectionAndAReadyVideo) {
    const auto& c = GetParam();
    open(0);
    s.setOnline(c.online);
    // The panel and the balances each keep their own ready flag, so both are set to the same value
    // before their offers are tried.
    shortPanel().AdReady = c.adReady;
    balances().IsAdReady = c.adReady;
    shortPanel().WatchVide_Grenade();
    EXPECT_EQ(Prefs::getInt("Gernades"), c.marked ? 1 : 0);
    // The second offer goes through the balances instead of the panel, so both ways of asking for
    // a video obey the same conditions.
    balances().WatchVideo_Health();
    EXPECT_EQ(Prefs::getInt("Health"), c.marked ? 1 : 0);
    EXPECT_EQ(s.at("UI/NoNetwork").activeSelf(), c.noNetwork);
    if (c.noNetwork) {
        EXPECT_EQ(Time::timeScale(), 0);
        s.get<ConnectionavailabiltyModified>("Net").CloseNonetworkPanel();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Prefs::getInt("Gernades"), 0);  // closing also closes the short-balance panel
    }
}

// The no-network panel also answers a video that is not ready while the device is online, so it
// appears in both refused cases.
INSTANTIATE_TEST_SUITE_P(Video, Offers,
                         ::testing::Values(OfferCase{"ready", true, true, true, false},
                                           OfferCase{"offline", false, true, false, true},
                                           OfferCase{"notReady", true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemStore, TheTruckIsPaintedAfterTheEquippedItem) {
    // Index 2 picks the third paint, #0000ff, which gives full blue and no red.
    Prefs::setInt("SlectedWeaponIndex", 2);
    open(0);
    EXPECT_EQ(s.get<MeshRenderer>("Truck").material.color.b, 1);
    EXPECT_EQ(s.get<MeshRenderer>("Truck").material.color.r, 0);
    EXPECT_TRUE(s.get<MeshRenderer>("Truck").material.bodyPaint) << "the paint is the body's, not the glass's";
}

// A saved item the store lacks is reported once; the nearest owned item is shown alone, and
// Play equips that one.
struct MissingItemCase {
    const char* name;
    // The saved index lies outside the three items, 0 to 2. ownsLast decides whether item 2 is
    // unlocked, and shown is the item expected in its place.
    int saved;
    bool ownsLast;
    int shown;
};

class MissingItem : public ItemStore, public ::testing::WithParamInterface<MissingItemCase> {};

TEST_P(MissingItem, ShowsAnItemTheStoreHasAndPlayEquipsIt) {
    const auto& c = GetParam();
    Prefs::setInt("SlectedWeaponIndex", c.saved);
    if (c.ownsLast) Prefs::setInt("Weapon_2", 1);
    // Earlier log lines are dropped before the scene opens, so the count below covers this load
    // alone.
    Log::clearCaptured();
    open(0);
    // The additional frames would expose a report repeated every frame, since the count must still
    // be exactly one.
    s.frames(2);
    int faults = 0;
    for (const auto& line : Log::captured()) faults += line.find("does not exist") != std::string::npos;
    EXPECT_EQ(faults, 1);
    // Each info panel is checked, not just the expected one, so two items shown together would
    // fail.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.at("UI/Items/Info" + std::to_string(i)).activeSelf(), i == c.shown) << i;
    EXPECT_EQ(price(), "Selected");
    EXPECT_FALSE(s.at("UI/Items/Lock" + std::to_string(c.shown)).activeSelf());
    store().EquipButtonClick();
    EXPECT_EQ(Prefs::getInt("SlectedWeaponIndex"), c.shown);
}

// A saved 5 lies past the end, and item 2 is owned, so 2 is shown. With 7 and item 2 locked, the
// search falls back past locked item 1 to item 0. For -4 the nearest item is 0, even though item 2
// is owned.
INSTANTIATE_TEST_SUITE_P(Saved, MissingItem,
                         ::testing::Values(MissingItemCase{"pastTheEndOwned", 5, true, 2},
                                           MissingItemCase{"pastTheEndLocked", 7, false, 0},
                                           MissingItemCase{"negative", -4, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Indices the store reads from the saved state or the scene are checked before use.
TEST_F(ItemStore, AnItemOrPaintOutsideTheListsIsLoggedAndTheStoreGoesOn) {
    // The same saved index serves the store and the truck paint, so one bad value has to produce a
    // message from each.
    Prefs::setInt("SlectedWeaponIndex", 9);
    open(5000);
    EXPECT_TRUE(Log::contains("UI/Items: the equipped item 9 does not exist (3 items); item 0 is shown instead"));
    EXPECT_TRUE(Log::contains("Truck: no truck paint 9 (3 paints); the material stays as it is"));
    // The rejected index must not become the current item: the two purchase steps that follow may
    // neither charge the 5000 coins nor open the confirmation.
    store().weaponIndex(-1);
    store().PurchaseBtnClick();
    store().PurchaseYes();
    EXPECT_FLOAT_EQ(Prefs::getFloat("TotalScore"), 5000);
    EXPECT_FALSE(s.at("UI/Items/Confirm").activeSelf());
    // The grenade icon sits at index 1, so cutting the list to one entry leaves the marked reward
    // without an icon. The panel must still open.
    shortPanel().itmeIcons.resize(1);
    Prefs::setInt("Gernades", 1);
    shortPanel().ShowUnsuffienPanel();
    EXPECT_TRUE(s.at("UI/Short").activeSelf());
    EXPECT_TRUE(Log::contains("UI: no icon 1 among 1 item icons"));
    Time::setTimeScale(1);
}

}  // namespace
}  // namespace hb
