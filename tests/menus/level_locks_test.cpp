// The level lock screen (per-level flags) and the template levels' level panel (difficulty
// counters): which buttons open, what a choice stores, and the delayed refresh.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "level/PlayerPositionManager.h"
#include "menus/LevelController.h"
#include "menus/LevelLockManager.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hb {
namespace {

using menutest::MenuScene;

// Level numbers here are one-based, as in the scene's object names: 7 gives
// "Canvas/Levels/Level7". The code under test counts differently.
// PlayerPositionManager::currentLevel starts at 0 for level 1, while unlockLevels and levelLocks
// start at 0 for level 2.
std::string levelPath(int number) { return "Canvas/Levels/Level" + std::to_string(number); }

// Reads a level's state in two independent ways: whether its button reacts, and whether its "Lock"
// child still exists. The overlay is checked by existence and not by active state, because opening
// a level removes the object.
class LevelLockScreen : public ::testing::Test {
protected:
    MenuScene s;
    bool open(int number) { return s.get<Button>(levelPath(number)).interactable; }
    bool locked(int number) { return s.exists(levelPath(number) + "/Lock"); }
};

// No flag is stored before the scene opens, so levels 2 to 10 must stay shut. Level 1 is checked
// outside the loop because it is open without any flag.
TEST_F(LevelLockScreen, AFreshInstallOpensOnlyTheFirstLevel) {
    s.open("levelSelect");
    EXPECT_TRUE(open(1));
    for (int n = 2; n <= 10; ++n) {
        EXPECT_FALSE(open(n)) << n;
        EXPECT_TRUE(locked(n)) << n;
    }
}

// Any nonzero flag counts as open, whatever wrote it.
struct FlagCase {
    const char* name;
    const char* key;
    // Stored before the scene opens, so that the screen's first reading already sees it.
    int value;
    int level;  // one-based number of the level the key belongs to
    // Expected state of the button; the overlay must show the opposite.
    bool opens;
};

class LevelFlags : public LevelLockScreen, public ::testing::WithParamInterface<FlagCase> {};

// The frame after opening gives the screen time to apply the flags and drop the overlay before
// either is checked.
TEST_P(LevelFlags, OpenTheirLevelOnTheNextVisit) {
    const auto& c = GetParam();
    Prefs::setInt(c.key, c.value);
    s.open("levelSelect");
    s.frames(1);
    EXPECT_EQ(open(c.level), c.opens);
    EXPECT_EQ(locked(c.level), !c.opens);
    // A flag must not open a neighbour. Level 1 is left out because it is open in any case, and
    // the case's own level was checked above.
    for (int n = 2; n <= 10; ++n)
        if (n != c.level) EXPECT_FALSE(open(n)) << n;
}

// The values separate "nonzero" from narrower readings: 2 rules out a test for exactly 1, and -1 a
// test for greater than zero. In tenWithTwo the value is not a level number either, since level 2
// must stay shut. A stored 0 counts as locked, like a missing key.
INSTANTIATE_TEST_SUITE_P(Flags, LevelFlags,
                         ::testing::Values(FlagCase{"two", "levelTwo", 1, 2, true},
                                           FlagCase{"tenWithTwo", "levelTen", 2, 10, true},
                                           FlagCase{"fiveNegative", "levelFive", -1, 5, true},
                                           FlagCase{"sixZero", "levelSix", 0, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// lockUnlock may run again on a level that is already open, as the delayed refresh does, so a
// second pass must not take a further child from the button.
TEST_F(LevelLockScreen, ApplyingTheFlagsTwiceRemovesEachOverlayOnce) {
    Prefs::setInt("levelThree", 1);
    s.open("levelSelect");
    s.frames(1);
    // Without these two preconditions the second pass would prove nothing: the overlay has to be
    // gone and the label still there before it runs.
    ASSERT_FALSE(locked(3));
    ASSERT_TRUE(s.exists(levelPath(3) + "/Text"));
    auto& screen = s.get<LevelLockManager>("LevelLock");
    screen.lockUnlock();
    s.frames(1);
    // The label is now the button's first child; a second pass must leave it.
    EXPECT_TRUE(s.exists(levelPath(3) + "/Text"));
    EXPECT_TRUE(open(3));
}

// unlockLevels stores the flag at once but shows it only through three later steps. The waits add
// up to 0.15, 0.25, 0.35 and 0.45 s, each halfway between two steps, so a small shift in frame
// timing does not change what is seen. The argument 0 means level 2.
TEST_F(LevelLockScreen, UnlockLevelsRereadsAndReappliesInThreeDelayedSteps) {
    s.open("levelSelect");
    auto& screen = s.get<LevelLockManager>("LevelLock");
    screen.unlockLevels(0);
    EXPECT_EQ(Prefs::getInt("levelTwo"), 1);
    s.seconds(0.15f);
    // The stored flag is already 1, but the field still holds what was read when the scene opened.
    EXPECT_EQ(screen.levelTwo, 0);
    s.seconds(0.1f);  // 0.25 s: flags re-read
    EXPECT_EQ(screen.levelTwo, 1);
    // Index 0 of the array belongs to level 2, the first level with a flag.
    EXPECT_EQ(screen.levelLocks[0], 0);
    s.seconds(0.1f);  // 0.35 s: copied into the array
    EXPECT_EQ(screen.levelLocks[0], 1);
    // The array already says open, yet the overlay stays until the last step applies it.
    EXPECT_TRUE(locked(2));
    s.seconds(0.1f);  // 0.45 s: applied
    s.frames(1);
    EXPECT_FALSE(locked(2));
    EXPECT_TRUE(open(2));
}

// The flags cover indexes 0 to 8, for levels 2 to 10, so 9 is the first index past them. It must
// neither change a known flag nor create a new key for an eleventh level. Level 4 still opens,
// because the refresh reads the preferences after the call and not during it.
TEST_F(LevelLockScreen, UnlockLevelsOutsideTheFlagsWritesNothingButStillRefreshes) {
    s.open("levelSelect");
    auto& screen = s.get<LevelLockManager>("LevelLock");
    screen.unlockLevels(9);
    Prefs::setInt("levelFour", 1);  // written meanwhile by someone else
    s.seconds(0.5f);
    for (const auto& key : LevelLockManager::flagKeys())
        if (key != "levelFour") EXPECT_EQ(Prefs::getInt(key), 0) << key;
    EXPECT_FALSE(Prefs::hasKey("levelEleven"));
    EXPECT_TRUE(open(4));
}

// A number outside the flags writes nothing, yet the three delayed steps still run: a flag
// written by someone else meanwhile is read at 0.2 s, copied at 0.3 s and shown at 0.4 s.
TEST_F(LevelLockScreen, UnlockLevelsOutsideTheFlagsStillRereadsInThreeDelayedSteps) {
    s.open("levelSelect");
    auto& screen = s.get<LevelLockManager>("LevelLock");
    screen.unlockLevels(9);
    Prefs::setInt("levelFour", 1);
    s.seconds(0.15f);
    EXPECT_EQ(screen.levelFour, 0);
    s.seconds(0.1f);  // 0.25 s
    EXPECT_EQ(screen.levelFour, 1);
    // levelFour is at index 2, since the array begins with level 2.
    EXPECT_EQ(screen.levelLocks[2], 0);
    s.seconds(0.1f);  // 0.35 s
    EXPECT_EQ(screen.levelLocks[2], 1);
    EXPECT_TRUE(locked(4));
    s.seconds(0.1f);  // 0.45 s
    s.frames(1);
    EXPECT_FALSE(locked(4));
    EXPECT_TRUE(open(4));
    // The refresh opens only what is stored; the call itself has unlocked nothing.
    EXPECT_FALSE(open(2));
}

// The stored index is zero-based, so button 7 gives 6. The flag is set first so that the pressed
// button is an open one. The loading screen shows at once, while the gameplay scene arrives later
// and has to be waited for.
TEST_F(LevelLockScreen, ALevelButtonStoresItsIndexAndStartsTheLoadingScreen) {
    Prefs::setInt("levelSeven", 1);
    s.open("levelSelect");
    s.frames(1);
    s.get<Button>(levelPath(7)).press();
    EXPECT_EQ(PlayerPositionManager::currentLevel, 6);
    EXPECT_TRUE(s.active("Canvas/GameplayLoading"));
    EXPECT_TRUE(s.untilScene("gameplay"));
}

// The cash is written after the scene has opened, so a label filled only once at the start would
// fail. Ten frames is the longest delay accepted.
TEST_F(LevelLockScreen, TheCashLabelFollowsTheSavedCashWithinTenFrames) {
    s.open("levelSelect");
    Prefs::setInt("PLAYER_CASH", 3000);
    s.frames(10);
    EXPECT_EQ(s.get<Text>("Canvas/CashBar/Cash").text, "3000");
}

// The first button leaves the scene, so the level screen is opened again before the second one is
// tried. The garage is waited for, while the main menu must be active after a single frame.
TEST_F(LevelLockScreen, BackButtonsLeadToTheGarageAndTheMainMenu) {
    s.open("levelSelect");
    s.get<Button>("Canvas/GarageButton").press();
    EXPECT_TRUE(s.untilScene("Garage"));
    s.open("levelSelect");
    s.get<Button>("Canvas/MenuButton").press();
    s.frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "startMenu");
}

// ---- the level panel of the template levels ----

const char* kLevelPanel = R"({"name": "levels", "objects": [
  {"name": "Difficulty", "active": false},
  {"name": "Weapons", "active": false},
  {"name": "Levels", "components": [
    {"type": "LevelController", "LevelSelecPanel": "Levels", "GameDifficultyPanel": "Difficulty",
     "WeaponSelectionPanel": "Weapons", "MaxLevel": 10, "_HorizontalScrollSnap": "Levels/View",
     "LevelButtons": ["Levels/View/B0", "Levels/View/B1", "Levels/View/B2", "Levels/View/B3", "Levels/View/B4", "Levels/View/B5"],
     "LockImages": ["Levels/View/B0/Lock", "Levels/View/B1/Lock", "Levels/View/B2/Lock", "Levels/View/B3/Lock", "Levels/View/B4/Lock", "Levels/View/B5/Lock"]}],
   "children": [{"name": "View", "components": [{"type": "PagedScrollView"}], "children": [
     {"name": "B0", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
     {"name": "B1", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
     {"name": "B2", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
     {"name": "B3", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
     {"name": "B4", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
     {"name": "B5", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]}]}]}
]})";

class LevelPanel : public ::testing::Test {
protected:
    MenuScene s;
    LevelController& panel() { return s.get<LevelController>("Levels"); }
    // Counts the buttons that react and checks on the way that each lock image is shown exactly
    // when its button is shut. Unlike the lock screen, this panel hides its locks and keeps the
    // objects, so they can be looked up in either state.
    int openButtons() {
        int n = 0;
        for (int i = 0; i < 6; ++i) {
            const std::string b = "Levels/View/B" + std::to_string(i);
            const bool isOpen = s.get<Button>(b).interactable;
            EXPECT_EQ(isOpen, !s.at(b + "/Lock").activeSelf()) << b;
            n += isOpen ? 1 : 0;
        }
        return n;
    }
};

struct CounterCase {
    const char* name;
    int difficulty;
    // Only the counter picked by the difficulty (0 easy, 1 medium, 2 hard) may matter; the other
    // two hold different values so that a mix-up shows.
    int easy, medium, hard;
    int maxLevel;
    // Limited by the six buttons of the panel but not by maxLevel: a counter of 9 opens 6, and a
    // counter of 4 opens 4 even with maxLevel 3.
    int open;           // buttons open after a pass
    // The counter limited by maxLevel and not by the number of buttons: 9 stays 9 with a maximum
    // of 10, and 4 becomes 3 with a maximum of 3.
    int levelID;        // after a pass
    // One less than levelID, as pages count from 0, but not below 0: levelID 4 gives page 3, and
    // levelID 0 gives page 0.
    int startingPage;   // of the scroll view
    const char* line;   // log line of the case
};

class LevelCounters : public LevelPanel, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(LevelCounters, OpenTheFirstButtonsOfTheChosenDifficulty) {
    const auto& c = GetParam();
    // Marks the first run as done. Without it the panel would set the three counters to one and
    // the values of the case would be lost.
    Prefs::setInt("DontRepeate", 1);
    Prefs::setInt("Difficulty", c.difficulty);
    Prefs::setInt("EasyLevelUnlock", c.easy);
    Prefs::setInt("MediamLevelUnlock", c.medium);
    Prefs::setInt("HardLevelUnlock", c.hard);
    std::string json = kLevelPanel;
    // The 14 is the length of the text "MaxLevel": 10 with its quotes, so the panel description
    // must keep that exact spelling and spacing. If the text is not found, replace throws
    // std::out_of_range.
    json.replace(json.find("\"MaxLevel\": 10"), 14, "\"MaxLevel\": " + std::to_string(c.maxLevel));
    s.load(json);
    s.frames(2);
    EXPECT_EQ(openButtons(), c.open);
    EXPECT_EQ(panel().levelID, c.levelID);
    EXPECT_EQ(s.get<PagedScrollView>("Levels/View").startingPage, c.startingPage);
    if (*c.line) EXPECT_TRUE(Log::contains(c.line));
}

// The two mediumFour cases differ only in MaxLevel, which shows that the limit changes levelID and
// the starting page but not the open buttons. hardNone covers a counter of 0, where even the first
// button is shut.
INSTANTIATE_TEST_SUITE_P(
    Difficulties, LevelCounters,
    ::testing::Values(CounterCase{"easyTwo", 0, 2, 5, 5, 10, 2, 2, 1, "case==1"},
                      CounterCase{"mediumFour", 1, 1, 4, 1, 10, 4, 4, 3, "case==2"},
                      CounterCase{"mediumFourClampedToThree", 1, 1, 4, 1, 3, 4, 3, 2, "case==2"},
                      CounterCase{"hardAll", 2, 1, 1, 9, 10, 6, 9, 8, "case==3"},
                      CounterCase{"hardNone", 2, 3, 3, 0, 10, 0, 0, 0, "case==3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The easy counter is 4, so falling back to easy would leave four buttons open and set levelID.
// Instead no pass happens: the six buttons stay interactable as the scene built them, and levelID
// keeps its 0.
TEST_F(LevelPanel, AnUnknownDifficultyLeavesThePanelAsBuilt) {
    Prefs::setInt("DontRepeate", 1);
    Prefs::setInt("Difficulty", 5);
    Prefs::setInt("EasyLevelUnlock", 4);
    s.load(kLevelPanel);
    s.frames(2);
    EXPECT_EQ(panel().levelID, 0);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(s.get<Button>("Levels/View/B" + std::to_string(i)).interactable);
}

TEST_F(LevelPanel, TheFirstRunSetsEveryCounterToOneAndOpensLevelOneAFrameLater) {
    s.load(kLevelPanel);
    EXPECT_TRUE(Log::contains("Code lin Start"));
    EXPECT_TRUE(Log::contains("DontRepeate=1"));
    for (const char* key : {"EasyLevelUnlock", "MediamLevelUnlock", "HardLevelUnlock", "DontRepeate"})
        EXPECT_EQ(Prefs::getInt(key), 1) << key;
    EXPECT_EQ(s.get<PagedScrollView>("Levels/View").startingPage, 0);
    EXPECT_EQ(openButtons(), 1);
    // The lines of the first load must be dropped, or the check below would find them. The second
    // load sees the stored DontRepeate and skips the first-run setup.
    Log::clearCaptured();
    s.load(kLevelPanel);
    EXPECT_FALSE(Log::contains("Code lin Start"));
}

struct ChoiceCase {
    const char* name;
    int level;
    int weaponOwnedBefore;  // -1: none
    int selectedBefore;
    int selectedAfter;
    int ownedAfter;  // -1: no key expected to change
};

class LevelChoices : public LevelPanel, public ::testing::WithParamInterface<ChoiceCase> {};

// Level 4 goes with Weapon_3 and level 7 with Weapon_6, and each is owned after the choice. They
// differ when the weapon was owned before: level 4 selects it again (0 becomes 3), while level 7
// leaves the selection alone (1 stays 1). Levels 2 and 9 keep the selection at 5.
TEST_P(LevelChoices, StoreTheLevelAndOpenItsItem) {
    const auto& c = GetParam();
    if (c.weaponOwnedBefore >= 0) Prefs::setInt("Weapon_" + std::to_string(c.weaponOwnedBefore), 1);
    Prefs::setInt("SlectedWeaponIndex", c.selectedBefore);
    s.load(kLevelPanel);
    panel().LevelIndex(c.level);
    EXPECT_EQ(Prefs::getInt("LevelNumber"), c.level);
    EXPECT_EQ(Prefs::getInt("SlectedWeaponIndex"), c.selectedAfter);
    if (c.ownedAfter >= 0) EXPECT_EQ(Prefs::getInt("Weapon_" + std::to_string(c.ownedAfter)), 1);
    EXPECT_TRUE(s.at("Weapons").activeSelf());
    EXPECT_FALSE(s.at("Levels").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChoices,
                         ::testing::Values(ChoiceCase{"fourNew", 4, -1, 0, 3, 3},
                                           ChoiceCase{"fourOwned", 4, 3, 0, 3, 3},
                                           ChoiceCase{"sevenNew", 7, -1, 1, 6, 6},
                                           ChoiceCase{"sevenOwned", 7, 6, 1, 1, 6},
                                           ChoiceCase{"two", 2, -1, 5, 5, -1},
                                           ChoiceCase{"nine", 9, -1, 5, 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPanel, BackShowsTheDifficultyPanel) {
    s.load(kLevelPanel);
    panel().BackButton();
    EXPECT_FALSE(s.at("Levels").activeSelf());
    EXPECT_TRUE(s.at("Difficulty").activeSelf());
}

}  // namespace
}  // namespace hb
