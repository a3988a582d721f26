/*
 * Shows which levels are open and starts the chosen one. Lock state moves in three stages: saved
 * preferences into the level fields, the fields into levelLocks, and levelLocks onto the buttons.
 * Awake and start run these stages in that order at once, while unlockLevels saves a flag and
 * repeats them on short timers.
 */
#include "menus/LevelLockManager.h"

#include "level/PlayerPositionManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"

namespace hb {

// The order must match flagField, because both are indexed by the same k: key 0 and field 0 both
// belong to levelTwo.
const std::vector<std::string>& LevelLockManager::flagKeys() {
    static const std::vector<std::string> keys{"levelTwo", "levelThree", "levelFour", "levelFive", "levelSix",
                                               "levelSeven", "levelEight", "levelNine", "levelTen"};
    return keys;
}

// Gives indexed access to the separately named fields; an index outside 0 to 8 returns null.
int* LevelLockManager::flagField(int k) {
    int* fields[] = {&levelTwo, &levelThree, &levelFour, &levelFive, &levelSix,
                     &levelSeven, &levelEight, &levelNine, &levelTen};
    return k >= 0 && k < 9 ? fields[k] : nullptr;
}

void LevelLockManager::awake() { getAllLevelPrefs(); }

// Relies on awake having filled the fields; copying them before that would lock every level.
void LevelLockManager::start() {
    setAllLevelPrefs();
    lockUnlock();
}

void LevelLockManager::update() {
    // Refreshing on every tenth frame spares a preference read and a new string on the others; a
    // change of cash can show up to nine frames late.
    if (Time::frameCount() % 10 == 0 && totalcoins) totalcoins->text = std::to_string(Prefs::getInt("PLAYER_CASH"));
}

void LevelLockManager::getAllLevelPrefs() {
    for (int k = 0; k < 9; ++k) *flagField(k) = Prefs::getInt(flagKeys()[static_cast<std::size_t>(k)]);
}

// Bounded by the nine flags and by the array's length, so a shorter list in the scene is filled
// only as far as it goes.
void LevelLockManager::setAllLevelPrefs() {
    for (int k = 0; k < 9 && k < levelLocks.length(); ++k) levelLocks[k] = *flagField(k);
}

void LevelLockManager::lockUnlock() {
    // Resizing keeps the marks of earlier passes and gives new entries false, so repeated calls
    // remember which overlays are gone.
    overlayRemoved_.resize(static_cast<std::size_t>(levelLocks.length()), false);
    for (int k = 0; k < levelLocks.length(); ++k) {
        GameObject* button = k < buttons.length() ? buttons[k].tryGet() : nullptr;
        if (!button) {
            Log::warning(fmt::format("{}: LevelLockManager has no button for level flag {}", gameObject().path(), k));
            continue;
        }
        Button* press = button->getComponent<Button>();
        // Any non-zero flag counts as open.
        if (levelLocks[k] != 0) {
            if (!overlayRemoved_[static_cast<std::size_t>(k)]) {
                // The lock overlay is expected as the first child. Without this mark a second
                // pass, such as the one after unlockLevels, would destroy whichever child had
                // moved up to first place.
                overlayRemoved_[static_cast<std::size_t>(k)] = true;
                if (!button->children().empty()) destroy(*button->children().front());
            }
            if (press) press->interactable = true;
        } else if (press) {
            press->interactable = false;
        }
    }
}

// The level index is stored before the loading object is activated, so it is already in place for
// whatever that object starts.
void LevelLockManager::startLevel(int levelNumber) {
    PlayerPositionManager::currentLevel = levelNumber;
    loading->setActive(true);
}

// Takes a flag index, not a level number: 2 sets "levelFour", the level with index 3. A number
// outside 0 to 8 saves nothing, but the refresh still runs.
void LevelLockManager::unlockLevels(int number) {
    if (number >= 0 && number < 9) Prefs::setInt(flagKeys()[static_cast<std::size_t>(number)], 1);
    // The rising delays keep the stages in order: read at 0.2 seconds, copy at 0.3, apply to the
    // buttons at 0.4. Applying before the copy would still show the old locks.
    invoke("getAllLevelPrefs", 0.2f);
    invoke("setAllLevelPrefs", 0.3f);
    invoke("lockUnlock", 0.4f);
}

void LevelLockManager::backToMain() { SceneManager::loadScene("startMenu"); }

void LevelLockManager::backToShop() { backLoading->setActive(true); }

// Left raises the scrollbar value and right lowers it, by moveValue per call.
void LevelLockManager::moveLeft() { moveSlider->value += moveValue; }

void LevelLockManager::moveRight() { moveSlider->value -= moveValue; }

void LevelLockManager::unlockLevel(int) {}

void LevelLockManager::describe(Describer<LevelLockManager>& d) {
    d.field("isLoaded", &LevelLockManager::isLoaded);
    d.field("isRewardLoaded", &LevelLockManager::isRewardLoaded);
    d.field("loading", &LevelLockManager::loading);
    d.field("backLoading", &LevelLockManager::backLoading);
    d.field("levelTwo", &LevelLockManager::levelTwo);
    d.field("levelThree", &LevelLockManager::levelThree);
    d.field("levelFour", &LevelLockManager::levelFour);
    d.field("levelFive", &LevelLockManager::levelFive);
    d.field("levelSix", &LevelLockManager::levelSix);
    d.field("levelSeven", &LevelLockManager::levelSeven);
    d.field("levelEight", &LevelLockManager::levelEight);
    d.field("levelNine", &LevelLockManager::levelNine);
    d.field("levelTen", &LevelLockManager::levelTen);
    d.field("levelLocks", &LevelLockManager::levelLocks);
    d.field("moveSlider", &LevelLockManager::moveSlider);
    d.field("moveValue", &LevelLockManager::moveValue);
    d.field("buttons", &LevelLockManager::buttons);
    d.field("totalcoins", &LevelLockManager::totalcoins);
    d.field("howManyUnlockedlevels", &LevelLockManager::howManyUnlockedlevels);
    d.field("currentUnlocking", &LevelLockManager::currentUnlocking);
    d.op("getAllLevelPrefs", &LevelLockManager::getAllLevelPrefs);
    d.op("setAllLevelPrefs", &LevelLockManager::setAllLevelPrefs);
    d.op("lockUnlock", &LevelLockManager::lockUnlock);
    d.op("startLevel", &LevelLockManager::startLevel);
    d.op("unlockLevels", &LevelLockManager::unlockLevels);
    d.op("backToMain", &LevelLockManager::backToMain);
    d.op("backToShop", &LevelLockManager::backToShop);
    d.op("moveLeft", &LevelLockManager::moveLeft);
    d.op("moveRight", &LevelLockManager::moveRight);
    d.op("unlockLevel", &LevelLockManager::unlockLevel);
    d.op("showRewaredVideo", &LevelLockManager::showRewaredVideo);
    d.op("showRewaredVideoCoins", &LevelLockManager::showRewaredVideoCoins);
    d.op("LoadRewardedVideo", &LevelLockManager::LoadRewardedVideo);
    d.op("ShowFBRewardedVideo", &LevelLockManager::ShowFBRewardedVideo);
}
HB_COMPONENT(LevelLockManager);

}  // namespace hb
