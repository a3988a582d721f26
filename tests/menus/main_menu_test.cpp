// The main menu on its own scene: the entry panel, the back key, the guarded web pages, the
// exit confirmation and the settings panel's drop-downs.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "engine/InputFeed.h"
#include "menus/MainManueController.h"
#include "menus/SettingPanel.h"
#include "platform/Prefs.h"
#include "platform/Quality.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"

namespace hb {
namespace {

using menutest::MenuScene;

class MainMenu : public ::testing::Test {
protected:
    MenuScene s;
    void press(const std::string& path) { s.get<Button>(path).press(); }
    // Releases the key and runs one more frame, so that the next hold counts as a new press. The
    // key state lives in the shared input feed and would otherwise stay down for whatever runs
    // next.
    void holdBack(int frames) {
        engine::InputFeed::setKey(Key::Escape, true);
        s.frames(frames);
        engine::InputFeed::setKey(Key::Escape, false);
        s.frames(1);
    }
};

// The panels expected for a stored ShowLevels, and the value that must be left behind.
struct EntryCase {
    const char* name;
    int showLevels;
    bool startPanel;
    bool nextPanel;
    int showLevelsAfter;
};

class MenuEntry : public MainMenu, public ::testing::WithParamInterface<EntryCase> {};

// ShowLevels is a request that works once: 1 opens the next panel and is put back to 0. The log
// line is written after that reset, so the case with 1 expects "ShowLevels==0". A value the menu
// does not know, such as 2, changes neither the panels nor the preference.
TEST_P(MenuEntry, ShowLevelsChoosesTheFirstPanel) {
    const auto& c = GetParam();
    Prefs::setInt("ShowLevels", c.showLevels);
    s.open("startMenu");
    EXPECT_EQ(s.active("Canvas/StartPanel"), c.startPanel);
    EXPECT_EQ(s.active("Canvas/NextPanel"), c.nextPanel);
    EXPECT_EQ(Prefs::getInt("ShowLevels"), c.showLevelsAfter);
    EXPECT_TRUE(Log::contains("ShowLevels==" + std::to_string(c.showLevelsAfter)));
}

// The scene starts with the start panel on and the next panel off; 2 leaves it so.
INSTANTIATE_TEST_SUITE_P(Values, MenuEntry,
                         ::testing::Values(EntryCase{"fromNextLevel", 1, false, true, 0},
                                           EntryCase{"normal", 0, true, false, 0},
                                           EntryCase{"unknown", 2, true, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is written between the two visits, so the second one depends on the first having used up
// the request. If the 1 stayed stored, the menu would skip its start panel again.
TEST_F(MainMenu, ASecondVisitAfterTheLevelChoiceOpensAtTheStartPanel) {
    Prefs::setInt("ShowLevels", 1);
    s.open("startMenu");
    s.open("startMenu");
    EXPECT_TRUE(s.active("Canvas/StartPanel"));
    EXPECT_FALSE(s.active("Canvas/NextPanel"));
}

// Awkake is a button operation, not a creation hook: only a bound control runs it.
TEST_F(MainMenu, AwkakeRecordsTheMenuAndChoosesThePanelWithoutALogLine) {
    s.open("startMenu");
    // Opening the scene must leave the shared pointer empty; otherwise the check after the call
    // would not show that Awkake fills it.
    EXPECT_FALSE(MainManueController::share);
    Prefs::setInt("ShowLevels", 1);
    // Opening the scene has already logged a ShowLevels line, which has to go before checking that
    // Awkake logs none.
    Log::clearCaptured();
    auto& menu = s.get<MainManueController>("MainMenu");
    menu.Awkake();
    EXPECT_EQ(MainManueController::share.tryGet(), &menu);
    EXPECT_TRUE(s.active("Canvas/NextPanel"));
    EXPECT_FALSE(s.active("Canvas/StartPanel"));
    EXPECT_EQ(Prefs::getInt("ShowLevels"), 0);
    // rfind with position 0 can match only at the start of the line, so this is a prefix test:
    // npos means the line does not begin with "ShowLevels==".
    for (const auto& line : Log::captured()) EXPECT_EQ(line.rfind("ShowLevels==", 0), std::string::npos) << line;
}

// What counts is whether the start panel is active, not whether it is in front. Play replaces it,
// so the back key does nothing there; the settings open over it, so the key still asks to quit.
TEST_F(MainMenu, TheBackKeyAsksToQuitOnlyFromTheStartPanel) {
    s.open("startMenu");
    press("Canvas/StartPanel/PlayButton");
    holdBack(3);
    EXPECT_FALSE(s.active("Canvas/ExitPanel"));

    // Returns to the start panel first, so that the second half does not begin from the state that
    // blocks the question.
    press("Canvas/NextPanel/BackButton");
    press("Canvas/StartPanel/SettingsButton");  // the start panel stays on behind the settings
    holdBack(3);
    EXPECT_TRUE(s.active("Canvas/ExitPanel"));
    // The key is already up during these frames, so the question must neither close by itself nor
    // depend on the key being held.
    s.frames(30);
    EXPECT_TRUE(s.active("Canvas/ExitPanel"));  // stays until answered
    press("Canvas/ExitPanel/NoButton");
    EXPECT_FALSE(s.active("Canvas/ExitPanel"));
    EXPECT_FALSE(s.quitAsked());
}

TEST_F(MainMenu, QuittingAsksTheApplicationAndForgetsTheLevelChoice) {
    s.open("startMenu");
    // Written after the scene has opened, because the menu resets a 1 on entry. The 0 checked at
    // the end can therefore only come from quitting.
    Prefs::setInt("ShowLevels", 1);
    press("Canvas/StartPanel/QuitButton");
    ASSERT_TRUE(s.active("Canvas/ExitPanel"));
    press("Canvas/ExitPanel/YesButton");
    EXPECT_TRUE(s.quitAsked());
    EXPECT_EQ(Prefs::getInt("ShowLevels"), 0);
}

struct PageCase {
    const char* name;
    const char* button;
    const char* url;
};

class MenuWebPages : public MainMenu, public ::testing::WithParamInterface<PageCase> {};

// The offline press comes first, so that a page found open later can only be the work of the
// online press. The notice also pauses the game: the time scale is 0 while it shows and returns to
// 1 with its Ok button. Both presses use the same scene, so the connection must be looked up on
// each press and not once at the start.
TEST_P(MenuWebPages, OpenOnlyWithAConnection) {
    const auto& c = GetParam();
    s.open("startMenu");
    s.setOnline(false);
    press(std::string("Canvas/StartPanel/") + c.button);
    EXPECT_FALSE(MenuScene::opened(c.url));
    EXPECT_TRUE(s.active("Canvas/NoNetworkPanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    press("Canvas/NoNetworkPanel/OkButton");
    EXPECT_FALSE(s.active("Canvas/NoNetworkPanel"));
    EXPECT_EQ(Time::timeScale(), 1);

    s.setOnline(true);
    press(std::string("Canvas/StartPanel/") + c.button);
    EXPECT_TRUE(MenuScene::opened(c.url));
    EXPECT_FALSE(s.active("Canvas/NoNetworkPanel"));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuWebPages,
    ::testing::Values(PageCase{"moreGames", "MoreGamesButton", "https://haulbay.example.org/more-games"},
                      PageCase{"rateUs", "RateUsButton", "https://haulbay.example.org/rate"},
                      PageCase{"privacy", "PrivacyButton", "https://haulbay.example.org/privacy"}),
    [](const auto& info) { return std::string(info.param.name); });

// A mistyped address in the scene must not reach the system's opener.
TEST_F(MainMenu, AnAddressThatIsNotAWebPageIsLoggedAndNotOpened) {
    s.open("startMenu");
    auto& menu = s.get<MainManueController>("MainMenu");
    for (const char* bad : {"file:///etc/passwd", "haulbay.example.org", "", "https://a b", "javascript:alert(1)"}) {
        // Each address must produce its own message, so lines from the previous round may not
        // remain.
        Log::clearCaptured();
        menu.MoreGamesURL = bad;
        menu.MoreGamesBtnClick();
        EXPECT_FALSE(MenuScene::opened(bad)) << bad;
        EXPECT_TRUE(Log::contains(fmt::format("MainManueController: \"{}\" is not a web page; nothing opened", bad)))
            << bad;
    }
}

// Takes two panels: Play leads to the next panel, whose vehicle button starts the change of scene.
// The garage is waited for because it does not have to be active right after the press.
TEST_F(MainMenu, TheVehicleGameGoesOnToTheGarage) {
    s.open("startMenu");
    press("Canvas/StartPanel/PlayButton");
    EXPECT_EQ(Prefs::getInt("GameMode"), 0);
    press("Canvas/NextPanel/VehicleGameButton");
    EXPECT_TRUE(s.untilScene("Garage"));
}

// ---- settings panel ----

struct DropCase {
    const char* name;
    const char* key;
    const char* dropdown;
    // An index other than 0 in each case, so that a drop-down left on its first option does not
    // pass for one showing the saved choice.
    int saved;
};

// Later tests pick entries by position: 2 is taken as quality and 3 as difficulty. Keep the order,
// or change those tests with it.
const DropCase kDrops[] = {{"sound", "Sound", "SoundDropdown", 1},
                           {"music", "Music", "MusicDropdown", 1},
                           {"quality", "Quality", "QualityDropdown", 2},
                           {"difficulty", "Difficulty", "DifficultyDropdown", 2}};

// Each drop-down sits in a row named after it, so SoundDropdown is found at
// "Canvas/SettingPanel/SoundDropdownRow/SoundDropdown".
std::string dropPath(const DropCase& c) {
    return std::string("Canvas/SettingPanel/") + c.dropdown + "Row/" + c.dropdown;
}

class SettingDrops : public MainMenu, public ::testing::WithParamInterface<DropCase> {};

// The preference is read right after each select, with no frame run and the panel still open, so
// saving may not wait for the panel to close. Both picks are real changes: quality, for example,
// goes from 2 to 0 and then to 1.
TEST_P(SettingDrops, ShowTheSavedChoiceAndSaveANewOneAtOnce) {
    const auto& c = GetParam();
    Prefs::setInt(c.key, c.saved);
    s.open("startMenu");
    press("Canvas/StartPanel/SettingsButton");
    auto& drop = s.get<Dropdown>(dropPath(c));
    EXPECT_EQ(drop.value, c.saved);
    drop.select(0);
    EXPECT_EQ(Prefs::getInt(c.key), 0);
    drop.select(1);
    EXPECT_EQ(Prefs::getInt(c.key), 1);
    EXPECT_EQ(drop.value, 1);
}

INSTANTIATE_TEST_SUITE_P(DropDowns, SettingDrops, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// A saved value the list has no option for shows what the game does with it, and whatever the
// player picks is saved, also the option already shown.
struct OddSaveCase {
    const char* name;
    const char* key;
    const char* dropdown;
    int stored;
    // The caption text and not the index, because the stored value matches no option.
    const char* shown;
    int picked;
};

// For sound and music the options are On (0) and Off (1), and the stored -1 and 7 both show as
// Off. Quality and difficulty go to the nearest end of their list: 40 shows Ultra (3) and -3 shows
// Easy (0). In four of the cases the player picks the option already shown, and the odd value must
// still be replaced, so -1 becomes 1 when Off is picked.
const OddSaveCase kOddSaves[] = {
    {"MusicMinusOnePickOn", "Music", "MusicDropdown", -1, "Off", 0},
    {"MusicMinusOnePickOff", "Music", "MusicDropdown", -1, "Off", 1},
    {"SoundSevenPickOff", "Sound", "SoundDropdown", 7, "Off", 1},
    {"QualityTooHighPickUltra", "Quality", "QualityDropdown", 40, "Ultra", 3},
    {"DifficultyBelowPickEasy", "Difficulty", "DifficultyDropdown", -3, "Easy", 0},
};

class OddSaves : public MainMenu, public ::testing::WithParamInterface<OddSaveCase> {};

TEST_P(OddSaves, ShowWhatTheGameDoesAndAPickAlwaysSaves) {
    const auto& c = GetParam();
    Prefs::setInt(c.key, c.stored);
    s.open("startMenu");
    press("Canvas/StartPanel/SettingsButton");
    auto& drop = s.get<Dropdown>(std::string("Canvas/SettingPanel/") + c.dropdown + "Row/" + c.dropdown);
    // The next check reads through this reference, so the test stops here if the drop-down has no
    // caption.
    ASSERT_NE(drop.captionText.tryGet(), nullptr);
    EXPECT_EQ(drop.captionText->text, c.shown);
    // Opens the list before picking, as a player would, so that opening it is also covered for an
    // odd stored value.
    drop.press();
    drop.select(c.picked);
    EXPECT_EQ(Prefs::getInt(c.key), c.picked);
    EXPECT_EQ(drop.value, c.picked);
}

INSTANTIATE_TEST_SUITE_P(DropDowns, OddSaves, ::testing::ValuesIn(kOddSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// The quality options are compared with Quality::names() and not with a fixed list, so the
// drop-down has to follow any change to the graphics levels.
TEST_F(MainMenu, TheOptionsAreInEnglishAndQualityOffersTheGraphicsLevels) {
    s.open("startMenu");
    press("Canvas/StartPanel/SettingsButton");
    auto options = [&](const DropCase& c) { return s.get<Dropdown>(dropPath(c)).options.vector(); };
    EXPECT_EQ(options(kDrops[0]), (std::vector<std::string>{"On", "Off"}));
    EXPECT_EQ(options(kDrops[1]), (std::vector<std::string>{"On", "Off"}));
    EXPECT_EQ(options(kDrops[2]), Quality::names());
    EXPECT_EQ(options(kDrops[3]), (std::vector<std::string>{"Easy", "Medium", "Hard"}));
}

// The level must reach Quality at once, with no frame or scene change between the pick and the
// check; saving the preference alone is not enough.
TEST_F(MainMenu, AQualityChoiceIsSavedAndHandedToTheGraphics) {
    s.open("startMenu");
    press("Canvas/StartPanel/SettingsButton");
    s.get<Dropdown>(dropPath(kDrops[2])).select(3);
    EXPECT_EQ(Prefs::getInt("Quality"), 3);
    EXPECT_EQ(Quality::level(), 3);
}

TEST_F(MainMenu, BackLeavesTheSettingsForTheStartPanel) {
    s.open("startMenu");
    press("Canvas/StartPanel/SettingsButton");
    press("Canvas/SettingPanel/BackButton");
    EXPECT_FALSE(s.active("Canvas/SettingPanel"));
    EXPECT_TRUE(s.active("Canvas/StartPanel"));
}

}  // namespace
}  // namespace hb
