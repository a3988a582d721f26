// The main menu's ad objects as handed to the menus' scene (tests/ads/assets/startMenu_ads.json):
// the hidden test panel whose buttons reach the ad manager, and the cross-promotion panel.
#include "AdsWorld.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/GameAds.h"
#include "platform/ui/Button.h"

namespace adtest {
namespace {

class MenuSnippet : public AdsWorld {
protected:
    // The game's main menu with the ad objects put under its canvas, after the consent scene.
    bool openMenu() {
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
        using json = nlohmann::json;
        json menu = json::parse(std::ifstream(std::string(HAULBAY_SOURCE_DIR) + "/assets/scenes/startMenu.json"));
        json snippet = json::parse(std::ifstream(std::string(HAULBAY_SOURCE_DIR) + "/tests/ads/assets/startMenu_ads.json"));
        for (auto& o : menu["objects"])
            if (o["name"] == snippet["parent"])
                for (auto& added : snippet["objects"]) o["children"].push_back(added);
        const std::string path = ::testing::TempDir() + "/startMenu_ads_check.json";
        std::ofstream(path) << menu.dump();
        if (!world.loadSceneNow(0)) return false;
        frames(1);
        if (!world.loadSceneFile(path, 2, "startMenu")) return false;
        frames(1);
        return true;
    }
};

TEST_F(MenuSnippet, LoadsInTheMainMenuAndItsButtonsReachTheManager) {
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

TEST_F(MenuSnippet, PromotesThreeGames) {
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
