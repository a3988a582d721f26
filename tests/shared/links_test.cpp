// The links between subsystems reach the role that is live at the moment of the call: after a
// scene change the new scene's, and while there is none they name the missing role in the log
// and do nothing.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "level/PlayerPositionManager.h"
#include "menus/MenuScene.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ads/LocalClock.h"
#include "platform/ui/CanvasGroup.h"
#include "shared/AdDisplayPoints.h"
#include "shared/DrivingControls.h"
#include "shared/LevelReports.h"
#include "shared/Links.h"

using namespace hb;
using namespace hb::menutest;

namespace {

// A bus whose door controller owns the driving controls.
const char* const kStop = R"({"name": "stop", "objects": [
  {"name": "Bus", "components": [{"type": "gateManager", "controlCanvas": "Bus/Controls"}],
   "children": [{"name": "Controls", "components": [{"type": "CanvasGroup"}]}]}
]})";
const char* const kEmpty = R"({"name": "empty", "objects": [{"name": "Ground"}]})";
const char* const kWithAds = R"({"name": "ads", "objects": [
  {"name": "AdManager", "components": [{"type": "AdManager"}]}
]})";

struct LinkWorld : MenuScene {
    LinkWorld() {
        resetLinks();
        LocalClock::clearFixed();
    }
    ~LinkWorld() { resetLinks(); }
};

TEST(Links, TheDrivingControlsAreTheLiveSceneDoorControllersOrNoneNamed) {
    LinkWorld s;
    // The same level twice, as a replay loads it: each time the new bus's controls answer.
    for (int round = 0; round < 2; ++round) {
        s.load(kStop);
        CanvasGroup& controls = s.get<CanvasGroup>("Bus/Controls");
        DrivingControls::hide();
        EXPECT_EQ(controls.alpha, 0) << round;
        DrivingControls::show();
        EXPECT_EQ(controls.alpha, 1) << round;
    }
    s.load(kEmpty);
    Log::clearCaptured();
    DrivingControls::hide();
    EXPECT_TRUE(Log::contains("gateManager.instance is not in the scene: no driving controls to hide"));
}

TEST(Links, TheAdManagerIsTheOneInTheGameAcrossScenesOrNoneNamed) {
    LinkWorld s;
    s.load(kEmpty);
    Log::clearCaptured();
    EXPECT_FALSE(AdDisplayPoints::ShowAdsForTimeCheck());
    EXPECT_TRUE(Log::contains("AdManager.Instance is not in the game: the ads stay off"));
    AdDisplayPoints::ShowSequence(2);
    EXPECT_TRUE(Log::contains("AdManager.Instance is not in the game: display point 2 shows nothing"));

    s.load(kWithAds);
    AdManager* manager = AdManager::_instance.tryGet();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(AdDisplayPoints::ShowAdsForTimeCheck()) << "its release date has passed";
    // The manager outlives the scene it came with.
    s.load(kEmpty);
    EXPECT_EQ(AdManager::_instance.tryGet(), manager);
    EXPECT_TRUE(AdDisplayPoints::ShowAdsForTimeCheck());

    destroy(manager->gameObject());
    s.frames(1);
    Log::clearCaptured();
    EXPECT_FALSE(AdDisplayPoints::ShowAdsForTimeCheck());
    EXPECT_TRUE(Log::contains("AdManager.Instance is not in the game: the ads stay off"));
}

// Every link's stand-ins go with one reset, so a test's stand-in never answers for the next.
TEST(Links, StandInsTakeTheRolesPlaceUntilTheLinksAreReset) {
    LinkWorld s;
    s.load(kEmpty);
    PlayerPositionManager::currentLevel = 3;
    AdDisplayPoints::standIns().ShowAdsForTimeCheck = [] { return true; };
    LevelReports::standIns().currentLevel = [] { return 7; };
    EXPECT_TRUE(AdDisplayPoints::ShowAdsForTimeCheck());
    EXPECT_EQ(LevelReports::currentLevel(), 7);
    resetLinks();
    EXPECT_FALSE(AdDisplayPoints::ShowAdsForTimeCheck());
    EXPECT_EQ(LevelReports::currentLevel(), 3);
}

}  // namespace
