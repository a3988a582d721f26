// The main menu's ad objects: the hidden test panel whose buttons reach the ad manager, the
// saved key that shows it to testers, the store's watch-video buttons, and the cross-promotion
// panel.
#include "AdsWorld.h"

#include "ads/GameAds.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"

namespace adtest {
namespace {

class MenuAds : public AdsWorld {
protected:
    // The game's main menu, after the consent scene that brings the ad manager.
    bool openMenu() {
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
        if (!world.loadSceneNow(0)) return false;
        frames(1);
        if (!world.loadSceneNow(2)) return false;
        frames(1);
        return true;
    }
};

TEST_F(MenuAds, LoadsInTheMainMenuAndItsButtonsReachTheManager) {
    ASSERT_TRUE(openMenu());
    hb::GameObject* panel = nullptr;
    for (hb::GameObject* o : hb::allObjects())
        if (o->name == "AdsTestPanel") panel = o;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy());  // the setting that hides it
    panel->setActive(true);
    frames(1);
    hb::AdManager* m = hb::AdManager::Instance();
    ASSERT_NE(m, nullptr);
    hb::GameObject* rectangle = hb::findObject("Canvas/AdsTestPanel/ReactanleButton");
    ASSERT_NE(rectangle, nullptr);
    rectangle->getComponent<hb::Button>()->press();
    EXPECT_TRUE(m->isShowingRectangle);
    hb::findObject("Canvas/AdsTestPanel/ReelAdButton")->getComponent<hb::Button>()->press();
    EXPECT_EQ(m->currentSeqNum, 1);
}

// Testers show the panel by saving "AdsTestPanel" = 1; every other value keeps it hidden.
struct PanelKeyCase {
    const char* name;
    int value;  // -1: the key is not saved
    bool shown;
};

class AdsTestPanelKey : public MenuAds, public ::testing::WithParamInterface<PanelKeyCase> {};

TEST_P(AdsTestPanelKey, ShowsThePanelOnlyWhenOne) {
    if (GetParam().value >= 0) hb::Prefs::setInt("AdsTestPanel", GetParam().value);
    ASSERT_TRUE(openMenu());
    hb::GameObject* panel = nullptr;
    for (hb::GameObject* o : hb::allObjects())
        if (o->name == "AdsTestPanel") panel = o;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->activeInHierarchy(), GetParam().shown);
    EXPECT_FALSE(logged("Canvas: \"AdsTestPanel\" is 1 but no ads test panel is set"));
}

INSTANTIATE_TEST_SUITE_P(Setting, AdsTestPanelKey,
                         ::testing::Values(PanelKeyCase{"NotSaved", -1, false}, PanelKeyCase{"Zero", 0, false},
                                           PanelKeyCase{"One", 1, true}, PanelKeyCase{"Two", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The store's watch-video buttons mark their reward and ask the rewarded display point; without
// a connection the reward stays unmarked and the no-network panel says why.
struct WatchCase {
    const char* name;
    const char* button;
    const char* rewardKey;
    bool online;
};

class StoreWatchVideo : public MenuAds, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(StoreWatchVideo, MarksTheRewardAndAsksTheRewardedDisplayPoint) {
    const WatchCase& c = GetParam();
    world.setOnline(c.online);
    ASSERT_TRUE(openMenu());
    hb::AdManager* m = hb::AdManager::Instance();
    ASSERT_NE(m, nullptr);
    hb::findObject("Canvas/StartPanel/StoreButton")->getComponent<hb::Button>()->press();
    hb::GameObject* button = hb::findObject(std::string("Canvas/StorePanel/") + c.button + "/WatchVideoButton");
    ASSERT_NE(button, nullptr);
    button->getComponent<hb::Button>()->press();
    EXPECT_EQ(hb::Prefs::getInt(c.rewardKey), c.online ? 1 : 0);
    EXPECT_EQ(m->currentSeqNum, 5);
    // an object that is off is found only among all objects
    bool noNetworkShown = false;
    for (hb::GameObject* o : hb::allObjects())
        if (o->name == "NoNetworkPanel") noNetworkShown = o->activeSelf();
    EXPECT_EQ(noNetworkShown, !c.online);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreWatchVideo,
                         ::testing::Values(WatchCase{"Coins", "Coins", "Coins", true},
                                           WatchCase{"Grenades", "Grenades", "Gernades", true},
                                           WatchCase{"HealthKits", "HealthKits", "Health", true},
                                           WatchCase{"Offline", "Grenades", "Gernades", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuAds, PromotesThreeGames) {
    ASSERT_TRUE(openMenu());
    auto* promo = hb::findObjectOfType<hb::GameAds>();
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->TotalAds, 2);
    seconds(5.1f);
    EXPECT_EQ(promo->GameIndex, 1);
    hb::Log::clearCaptured();
    hb::findObject("Canvas/StartPanel/MoreGamesPromo/DownloadButton")->getComponent<hb::Button>()->press();
    EXPECT_TRUE(logged("Opening URL https://haulbay.example.org/games/tow-truck-heroes"));
}

}  // namespace
}  // namespace adtest
