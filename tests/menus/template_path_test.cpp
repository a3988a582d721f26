// The main menu's way into the template levels, on the real scene: every level button chooses
// its own level number, the level strip opens centred on the last open level, and every item of
// the item store has a player object waiting in the template level.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "level/playerPositionHoldar.h"
#include "menus/LevelController.h"
#include "menus/Store.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"

namespace hb {
namespace {

using menutest::MenuScene;

class TemplatePath : public ::testing::Test {
protected:
    MenuScene s;
    void press(const std::string& path) { s.get<Button>(path).press(); }
    // Start panel -> choose your game -> template levels -> the difficulty -> the level panel.
    void toLevelPanel(const std::string& difficultyButton) {
        s.open("startMenu");
        press("Canvas/StartPanel/PlayButton");
        press("Canvas/NextPanel/TemplateLevelsButton");
        press("Canvas/DifficultyPanel/" + difficultyButton);
        s.frames(2);
        ASSERT_TRUE(s.active("Canvas/LevelPanel"));
    }
    static std::string level(int n) { return "Canvas/LevelPanel/Pages/Level" + std::to_string(n); }
};

TEST_F(TemplatePath, EveryLevelButtonChoosesItsOwnNumberAndOpensTheItemStore) {
    Prefs::setInt("DontRepeate", 1);
    Prefs::setInt("HardLevelUnlock", 10);
    toLevelPanel("HardButton");
    auto& panel = s.get<LevelController>("Canvas/LevelPanel");
    ASSERT_EQ(panel.LevelButtons.length(), 10);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(&panel.LevelButtons[n - 1].get(), &s.at(level(n)));
        press(level(n));
        EXPECT_EQ(Prefs::getInt("LevelNumber"), n);
        EXPECT_TRUE(s.active("Canvas/WeaponPanel"));
        EXPECT_FALSE(s.active("Canvas/LevelPanel"));
        press("Canvas/WeaponPanel/BackButton");
        ASSERT_TRUE(s.active("Canvas/LevelPanel"));
    }
}

struct StripCase {
    const char* name;
    int open;  // "EasyLevelUnlock"
    int page;  // the page the strip opens on
};

class LevelStrip : public TemplatePath, public ::testing::WithParamInterface<StripCase> {};

// Each page is one level button, so the starting page (open levels - 1) is the last open level.
TEST_P(LevelStrip, OpensCentredOnTheLastOpenLevel) {
    const auto& c = GetParam();
    Prefs::setInt("DontRepeate", 1);
    Prefs::setInt("EasyLevelUnlock", c.open);
    toLevelPanel("EasyButton");
    auto& strip = s.get<PagedScrollView>("Canvas/LevelPanel/Pages");
    EXPECT_EQ(strip.pageCount(), 10);
    EXPECT_EQ(strip.currentPage(), c.page);
    EXPECT_FLOAT_EQ(s.get<RectTransform>(level(c.page + 1)).anchoredPosition.x, 0.0f);
    EXPECT_FALSE(s.active(level(c.open) + "/Lock"));
    if (c.open < 10) EXPECT_TRUE(s.active(level(c.open + 1) + "/Lock"));
    if (c.open < 10) EXPECT_FALSE(s.get<Button>(level(c.open + 1)).interactable);
}

INSTANTIATE_TEST_SUITE_P(Values, LevelStrip,
                         ::testing::Values(StripCase{"first", 1, 0}, StripCase{"fourth", 4, 3},
                                           StripCase{"all", 10, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The equipped item picks the player object of the template level by the same index; the last
// entry of the players is never switched, so there is one more than the store has items.
TEST_F(TemplatePath, EveryStoreItemHasAPlayerInTheTemplateLevel) {
    s.open("startMenu");
    const int items = s.get<Store>("Canvas/WeaponPanel").AllWeapons.length();
    EXPECT_GT(items, 0);
    for (int item = 0; item < items; ++item) {
        SCOPED_TRACE(item);
        Prefs::setInt("SlectedWeaponIndex", item);
        s.open("templateLevel");
        auto& setup = s.get<playerPositionHoldar>("PlayerPositions");
        EXPECT_EQ(setup.Players.length(), items + 1);
        GameObject* player = setup.ActiveTruck.tryGet();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player, setup.Players[item].tryGet());
        EXPECT_TRUE(player->activeInHierarchy());
    }
}

}  // namespace
}  // namespace hb
