/*
 * Drives the level selection panel from saved preferences. Every frame the counter of the saved
 * difficulty is read into levelID, and showlock opens or locks the level buttons to match. A press
 * on a level goes through LevelIndex, which saves the number, switches to the item store panel
 * and, for levels 3 to 8, unlocks an item there.
 */
#include "menus/LevelController.h"

#include <string>

#include <fmt/format.h>

#include "menus/Store.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"

namespace hb {

namespace {
void setInteractable(GameObject& o, bool on) {
    if (auto* b = o.getComponent<Button>()) b->interactable = on;
}
}  // namespace

// The counter is read first because the starting page is worked out from levelID.
void LevelController::awake() {
    selectCounter();
    setStartingPage();
}

void LevelController::start() {
    // Runs once per save: "DontRepeate" marks it done, and each difficulty begins with its first
    // level open.
    if (Prefs::getInt("DontRepeate") == 0) {
        Log::info("Code lin Start");
        Prefs::setInt("DontRepeate", 1);
        Prefs::setInt("EasyLevelUnlock", 1);
        Prefs::setInt("MediamLevelUnlock", 1);
        Prefs::setInt("HardLevelUnlock", 1);
        Log::info("DontRepeate=" + std::to_string(Prefs::getInt("DontRepeate")));
    }
    // After a first run levelID still holds what awake read, and the new counters reach it with
    // the next update. A count of 0 or 1 gives page 0 either way.
    setStartingPage();
}

void LevelController::update() { selectCounter(); }

// A saved difficulty other than 0, 1 or 2 matches no case and leaves levelID and the buttons as
// they are.
void LevelController::selectCounter() {
    // One read of "Difficulty" per case, as the panel always did.
    if (Prefs::getInt("Difficulty") == 0) {
        levelID = Prefs::getInt("EasyLevelUnlock");
        showlock();
        Log::info("case==1");
    }
    if (Prefs::getInt("Difficulty") == 1) {
        levelID = Prefs::getInt("MediamLevelUnlock");
        showlock();
        Log::info("case==2");
    }
    if (Prefs::getInt("Difficulty") == 2) {
        levelID = Prefs::getInt("HardLevelUnlock");
        showlock();
        Log::info("case==3");
    }
}

// Turns the one-based count into a zero-based page: 4 open levels start on page 3, and 0 stays on
// page 0.
void LevelController::setStartingPage() {
    if (auto* view = _HorizontalScrollSnap.tryGet()) view->startingPage = levelID - 1 < 0 ? 0 : levelID - 1;
}

void LevelController::showlock() {
    if (LockImages.length() != LevelButtons.length())
        Log::warning(fmt::format("{}: LevelController has {} level buttons but {} lock images", gameObject().path(),
                                 LevelButtons.length(), LockImages.length()));
    for (int i = 0; i < LevelButtons.length(); ++i) {
        GameObject* button = LevelButtons[i].tryGet();
        GameObject* lock = i < LockImages.length() ? LockImages[i].tryGet() : nullptr;
        // With levelID 3, buttons 0 to 2 are open and those from 3 on are locked. A missing button
        // or lock image is passed over, and the other one of the pair is still updated.
        if (i > levelID - 1) {
            if (lock) lock->setActive(true);
            if (button) setInteractable(*button, false);
        } else {
            Log::info("code run time==" + std::to_string(i));
            if (button) {
                button->setActive(true);
                setInteractable(*button, true);
            }
            if (lock) lock->setActive(false);
        }
    }
    // Clamped after the loop, so the buttons follow the saved count itself while the starting page
    // stays within MaxLevel. The next read of the counter replaces the clamped value.
    if (MaxLevel < levelID) levelID = MaxLevel;
}

// Levels 3 to 8 hand out an item of their own, the one after their number's predecessor. A
// store with fewer items gets its last one instead: an item it cannot show would leave the
// store a muddle of every description and let Play equip the first item.
int LevelController::levelItem(int n) const {
    // Item indexes are zero-based: level 5 wants item 4, and in a store of 3 items it gets item 2.
    // With no store, or an empty one, the wanted index is returned unchecked.
    const int wanted = n - 1;
    const Store* store = Store::share.tryGet();
    if (!store || store->AllWeapons.empty() || wanted < store->AllWeapons.length()) return wanted;
    const int last = store->AllWeapons.length() - 1;
    Log::warning(fmt::format("{}: level {} offers item {}, but the item store has {} items; item {} is offered instead",
                             gameObject().path(), n, wanted, store->AllWeapons.length(), last));
    return last;
}

void LevelController::LevelIndex(int level) {
    Prefs::setInt("LevelNumber", level);
    Loadlevel();
    const int n = Prefs::getInt("LevelNumber");
    // Levels 3 to 5 select their item even if it is already owned: level 4 in a large enough store
    // sets "Weapon_3" to 1 and "SlectedWeaponIndex" to 3.
    if (n >= 3 && n <= 5) {
        const int w = levelItem(n);
        const std::string key = "Weapon_" + std::to_string(w);
        if (Prefs::getInt(key) != 1) Prefs::setInt(key, 1);
        Prefs::setInt("SlectedWeaponIndex", w);
    } else if (n >= 6 && n <= 8) {
        const int w = levelItem(n);
        const std::string key = "Weapon_" + std::to_string(w);
        // Unlike levels 3 to 5, an item already owned ends the method here, so the player's
        // current selection is kept.
        if (Prefs::getInt(key) == 1) return;
        Prefs::setInt(key, 1);
        Prefs::setInt("SlectedWeaponIndex", w);
    }
}

void LevelController::Loadlevel() {
    WeaponSelectionPanel->setActive(true);
    LevelSelecPanel->setActive(false);
}

void LevelController::BackButton() {
    LevelSelecPanel->setActive(false);
    GameDifficultyPanel->setActive(true);
}

void LevelController::describe(Describer<LevelController>& d) {
    d.field("LevelSelecPanel", &LevelController::LevelSelecPanel);
    d.field("GameDifficultyPanel", &LevelController::GameDifficultyPanel);
    d.field("WeaponSelectionPanel", &LevelController::WeaponSelectionPanel);
    d.field("LevelButtons", &LevelController::LevelButtons);
    d.field("LockImages", &LevelController::LockImages);
    d.field("levelID", &LevelController::levelID);
    d.field("MaxLevel", &LevelController::MaxLevel);
    d.field("_HorizontalScrollSnap", &LevelController::_HorizontalScrollSnap);
    d.op("showlock", &LevelController::showlock);
    d.op("LevelIndex", &LevelController::LevelIndex);
    d.op("Loadlevel", &LevelController::Loadlevel);
    d.op("BackButton", &LevelController::BackButton);
}
HB_COMPONENT(LevelController);

}  // namespace hb
