/*
 * Runs the store from saved state: start loads the equipped index and the ownership flag of each
 * item, then WeaponShow puts one item on view. The next and previous buttons move
 * currentWeaponindex, and buying and equipping act on that item. A purchase takes two steps:
 * PurchaseBtnClick compares price and balance and opens the confirmation, then PurchaseYes spends
 * the coins, saves the flag and redraws. Prefs keeps what must outlast the visit, while Locked,
 * Selected and price in AllWeapons are working copies.
 */
#include "menus/Store.h"

#include <algorithm>

#include "shared/CoinText.h"
#include "menus/StoreController.h"
#include "menus/UnsufficienctAmountPanel.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hb {

namespace {
// Item 2 gives "Weapon_2"; a stored 1 means owned and 0 means locked.
std::string weaponKey(int i) { return "Weapon_" + std::to_string(i); }
void show(const Ref<GameObject>& o, bool on) {
    if (auto* p = o.tryGet()) p->setActive(on);
}
}  // namespace

// Guards the indexing of AllWeapons and names the calling method in the warning. With an empty
// list no index passes.
bool Store::itemExists(int i, const char* what) const {
    if (i >= 0 && i < AllWeapons.length()) return true;
    Log::warning(fmt::format("{}: {}: item {} does not exist ({} items)", gameObject().path(), what, i,
                             AllWeapons.length()));
    return false;
}

void Store::awake() { share = Ref<Store>(this); }

void Store::start() {
    CurrentSelected = Prefs::getInt("SlectedWeaponIndex");
    unlockedweaponsIndex = Prefs::getInt("UnlockedWeaponIndex");
    // Runs once per save and makes item 0 owned from the beginning. It has to come before
    // UnlockedWeapons, which reads that flag.
    if (Prefs::getInt("RepeatOnce") == 0) {
        Prefs::setInt("RepeatOnce", 1);
        Prefs::setInt(weaponKey(0), 1);
    }
    UnlockedWeapons();
    // Relies on the Locked values just set by UnlockedWeapons. With 5 items and 7 saved, the clamp
    // gives 4 and the loop walks down past locked items; it stops at 0 at the latest, whether or
    // not that item is locked. A saved -1 gives 0 directly.
    if (!AllWeapons.empty() && (CurrentSelected < 0 || CurrentSelected >= AllWeapons.length())) {
        // A saved item the store does not have: show the nearest owned one, which Play then
        // equips, rather than every description at once.
        int shown = std::clamp(CurrentSelected, 0, AllWeapons.length() - 1);
        while (shown > 0 && AllWeapons[shown].Locked) --shown;
        Log::warning(fmt::format("{}: the equipped item {} does not exist ({} items); item {} is shown instead",
                                 gameObject().path(), CurrentSelected, AllWeapons.length(), shown));
        // Only the field is corrected; the saved index stays as it was until EquipButtonClick
        // writes a new one.
        CurrentSelected = shown;
    }
    WeaponShow(CurrentSelected);
}

// Picks up a number saved by other code. PurchaseYes saves its own increase, so this read does not
// undo it.
void Store::update() { unlockedweaponsIndex = Prefs::getInt("UnlockedWeaponIndex"); }

// A flag other than 0 or 1 leaves the item's Locked value unchanged.
void Store::UnlockedWeapons() {
    for (int i = 0; i < AllWeapons.length(); ++i) {
        const int flag = Prefs::getInt(weaponKey(i));
        if (flag == 0) AllWeapons[i].Locked = true;
        else if (flag == 1) AllWeapons[i].Locked = false;
    }
}

// A bad index returns before anything changes, so the previous item stays on view. If the mesh or
// info list is shorter than AllWeapons, an index past its end just hides all of that list's
// entries.
void Store::WeaponShow(int Index) {
    if (!itemExists(Index, "WeaponShow")) return;
    for (int i = 0; i < AllWeapon3DMesh.length(); ++i) show(AllWeapon3DMesh[i], i == Index);
    for (int i = 0; i < WeaponInfo.length(); ++i) show(WeaponInfo[i], i == Index);
    UpdateWeaponInfo(Index);
    currentWeaponindex = Index;
}

void Store::UpdateWeaponInfo(int Index) {
    // Records the item on view, which is separate from the equipped one saved as
    // "SlectedWeaponIndex".
    Prefs::setInt("WeponIndex", Index);
    if (!itemExists(Index, "UpdateWeaponInfo")) return;
    Weapon& item = AllWeapons[Index];
    if (item.Locked) {
        show(item.LockedTitle, true);
        BuyButton->setActive(true);
        EquipedButton->setActive(false);
        WeaponPrice->text = menus::coinText(item.price);
    } else {
        show(item.LockedTitle, false);
        BuyButton->setActive(false);
        EquipedButton->setActive(true);
        // CurrentSelected decides which item counts as equipped; Selected is only set here, and
        // EquipButtonClick clears it on the others.
        if (Index == CurrentSelected) {
            item.Selected = true;
            WeaponPrice->text = "Selected";
        } else {
            WeaponPrice->text = "$";
        }
    }
}

void Store::NextWeaponBtnClick() {
    // Paging stops at the ends instead of wrapping: with 5 items, index 4 stays 4 and the same
    // item is drawn again.
    if (currentWeaponindex < AllWeapons.length() - 1) ++currentWeaponindex;
    WeaponShow(currentWeaponindex);
}

void Store::PreviousWeaponBtnClick() {
    if (currentWeaponindex > 0) --currentWeaponindex;
    WeaponShow(currentWeaponindex);
}

void Store::PurchaseBtnClick() {
    if (!itemExists(currentWeaponindex, "PurchaseBtnClick")) return;
    const float balance = StoreController::Instance->totalScore;
    // An exact balance is enough: 100 coins against a price of 100 leaves 0 and opens the
    // confirmation. No coins are taken until PurchaseYes.
    if (balance - AllWeapons[currentWeaponindex].price >= 0) {
        ConfirmPurchasepanel->setActive(true);
    } else {
        Prefs::setInt("Coins", 1);
        UnsufficienctAmountPanel::share->ShowUnsuffienPanel();
    }
}

void Store::PurchaseYes() {
    if (!itemExists(currentWeaponindex, "PurchaseYes")) return;
    Weapon& item = AllWeapons[currentWeaponindex];
    // Has to run before price is set to 0 below, or the item would cost nothing.
    StoreController::Instance->ConsumeCoins(item.price);
    item.Locked = false;
    item.price = 0;  // for the rest of this visit
    // UnlockedWeapons reads the flags by list position, so indexofweapon must equal the item's
    // position for the purchase to be found again.
    Prefs::setInt(weaponKey(item.indexofweapon), 1);
    // The number stops at the last index: with 5 items and item 0 owned from the start, four
    // purchases take it from 0 to 4.
    if (unlockedweaponsIndex < AllWeapons.length() - 1) {
        ++unlockedweaponsIndex;
        Prefs::setInt("UnlockedWeaponIndex", unlockedweaponsIndex);
        UnlockedWeapons();
    }
    ConfirmPurchasepanel->setActive(false);
    // Redraws after Locked is cleared, so the buy button gives way to the equip button.
    UpdateWeaponInfo(currentWeaponindex);
}

void Store::PurchaseCancel() { ConfirmPurchasepanel->setActive(false); }

// Ignores a locked item. Otherwise it leaves exactly one item marked Selected and saves its index
// for start to read on the next visit.
void Store::EquipButtonClick() {
    if (!itemExists(currentWeaponindex, "EquipButtonClick")) return;
    if (AllWeapons[currentWeaponindex].Locked) return;
    for (int i = 0; i < AllWeapons.length(); ++i) AllWeapons[i].Selected = i == currentWeaponindex;
    CurrentSelected = currentWeaponindex;
    Prefs::setInt("SlectedWeaponIndex", CurrentSelected);
    Currentpanel->setActive(false);
    NextPanel->setActive(true);
}

void Store::BackBtnClick() {
    Currentpanel->setActive(false);
    PrevPanel->setActive(true);
}

// Changes the current item without redrawing it or checking the range; buying and equipping test
// the index through itemExists.
void Store::weaponIndex(int index) { currentWeaponindex = index; }

void Store::describe(Describer<Store>& d) {
    d.shared("share", &Store::share);
    d.field("AllWeapons", &Store::AllWeapons);
    d.field("AllWeapon3DMesh", &Store::AllWeapon3DMesh);
    d.field("unlockedWeaponIndexs", &Store::unlockedWeaponIndexs);
    d.field("currentWeaponindex", &Store::currentWeaponindex);
    d.field("unlockedweaponsIndex", &Store::unlockedweaponsIndex);
    d.field("CurrentSelected", &Store::CurrentSelected);
    d.field("ConfirmPurchasepanel", &Store::ConfirmPurchasepanel);
    d.field("WeaponPrice", &Store::WeaponPrice);
    d.field("BuyButton", &Store::BuyButton);
    d.field("EquipedButton", &Store::EquipedButton);
    d.field("WeaponInfo", &Store::WeaponInfo);
    d.field("Currentpanel", &Store::Currentpanel);
    d.field("PrevPanel", &Store::PrevPanel);
    d.field("NextPanel", &Store::NextPanel);
    d.op("NextWeaponBtnClick", &Store::NextWeaponBtnClick);
    d.op("PreviousWeaponBtnClick", &Store::PreviousWeaponBtnClick);
    d.op("PurchaseBtnClick", &Store::PurchaseBtnClick);
    d.op("PurchaseYes", &Store::PurchaseYes);
    d.op("PurchaseCancel", &Store::PurchaseCancel);
    d.op("EquipButtonClick", &Store::EquipButtonClick);
    d.op("BackBtnClick", &Store::BackBtnClick);
    d.op("weaponIndex", &Store::weaponIndex);
    d.op("UnlockedWeapons", &Store::UnlockedWeapons);
    d.op("WeaponShow", &Store::WeaponShow);
    d.op("UpdateWeaponInfo", &Store::UpdateWeaponInfo);
}
HB_COMPONENT(Store);

}  // namespace hb
