// The main menu's ad objects: the hidden test panel whose buttons reach the ad manager, and the
// cross-promotion panel.
#include "AdsWorld.h"

#include "ads/GameAds.h"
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

TEST_F(MenuAds, PromotesThreeGames) {
    ASSERT_TRUE(openMenu());
    auto* promo = hb::findObjectOfType<hb::GameAds>();
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->TotalAds, 2);
    seconds(5.1f);
    EXPECT_EQ(promo->GameIndex, 1);
    hb::Log::clearCaptured();
    hb::findObject("Canvas/MoreGamesPromo/DownloadButton")->getComponent<hb::Button>()->press();
    EXPECT_TRUE(logged("Opening URL https://haulbay.example.org/games/tow-truck-heroes"));
}

}  // namespace
}  // namespace adtest
