// One vehicle level as a scene file wired the way the gameplay scene wires the level run:
// the objective is typed, the player starts, pauses, resumes and finishes with the panel
// buttons, and leaves through a loading screen. Catches wiring names that drift from the code.
#include <stdexcept>
#include <string>

#include "LevelFixture.h"
#include "engine/SceneLoader.h"
#include "level/GameManager.h"
#include "level/PlayerPositionManager.h"
#include "level/TimeManager.h"
#include "level/TruckSwitchManager.h"
#include "platform/AudioListener.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

using namespace hb;

using namespace leveltest;

namespace {

const std::string kScene = std::string(HAULBAY_SOURCE_DIR) + "/tests/level/assets/levelRun.json";

class LevelRunSceneTest : public LevelFixture {
protected:
    void open(int level, int vehicle) {
        PlayerPositionManager::currentLevel = level;
        TruckSwitchManager::SELECTED_TRUCK = vehicle;
        ASSERT_TRUE(world.loadSceneFile(kScene, 5, "gameplay"));
        frames(1);
    }
    hb::GameObject& at(const std::string& path) {
        // Switched-off objects too, which the scene's own search skips.
        for (hb::GameObject* o : hb::allObjects())
            if (!o->destroyed() && o->path() == path) return *o;
        throw std::runtime_error("no object " + path);
    }
    void click(const std::string& path) {
        hb::GameObject& o = at(path);
        ASSERT_TRUE(o.activeInHierarchy()) << path;
        o.getComponent<hb::Button>()->press();
    }
    std::string clock() { return at("Canvas/ClockLabel").getComponent<hb::Text>()->text; }
};

TEST_F(LevelRunSceneTest, TheSceneFileLoadsWithoutFaults) {
    hb::engine::World scratch;
    auto result = hb::engine::SceneLoader::loadFile(scratch, kScene);
    for (const auto& e : result.errors) ADD_FAILURE() << e;
}

TEST_F(LevelRunSceneTest, ALevelFromObjectiveToTheNextLevel) {
    open(1, 3);
    EXPECT_TRUE(at("Canvas/ObjectivePanel").activeSelf());
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_FLOAT_EQ(TimeManager::maxTime, 200);  // the table's limit of the second level
    seconds(0.3f);
    EXPECT_TRUE(at("Vehicles/p4").activeSelf()) << "the chosen vehicle stands at its spawn point";
    EXPECT_FALSE(at("Canvas/BlockOut").activeSelf());

    // The objective is typed; its OK button starts the level.
    seconds(4);
    click("Canvas/ObjectivePanel/OK");
    EXPECT_FALSE(TimeManager::isTimerPaused);
    frames(1);
    EXPECT_EQ(clock(), "00:03:19");

    click("Canvas/PauseButton");
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    click("Canvas/PausePanel/Resume");
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);

    GameManager::instance->levelComplete();
    EXPECT_EQ(hb::Prefs::getInt("PLAYER_CASH"), 1000);
    EXPECT_EQ(hb::Prefs::getInt("levelThree"), 1);
    EXPECT_TRUE(at("Canvas/CompletePanel/Next").activeSelf());
    click("Canvas/CompletePanel/Next");
    EXPECT_EQ(PlayerPositionManager::currentLevel, 2);
    seconds(4);
    EXPECT_EQ(hb::SceneManager::activeSceneName(), "gameplay");
    EXPECT_TRUE(hb::findObject("Canvas/NextLoading")) << "still on the loading screen";
    seconds(1.5f);
    EXPECT_FALSE(hb::findObject("Canvas/NextLoading")) << "the gameplay scene opened again";
}

TEST_F(LevelRunSceneTest, AnOverturnReportFailsTheLevelThroughTheVehiclesBindings) {
    open(0, 0);
    seconds(4);
    click("Canvas/ObjectivePanel/OK");
    at("Vehicles/p1").getComponent<hb::VehicleController>()->levelFailed();
    EXPECT_TRUE(at("Canvas/FailedPanel").activeSelf());
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    click("Canvas/FailedPanel/Home");
    EXPECT_EQ(hb::AudioListener::volume, 0.0f);
    seconds(6);
    EXPECT_EQ(hb::SceneManager::activeSceneName(), "startMenu");
}

}  // namespace
