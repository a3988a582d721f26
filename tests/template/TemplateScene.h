/*
 * Assembles a level in memory, opens it, and hands tests raw pointers to the parts they drive and
 * inspect. A test calls build first: it saves the level number, creates and cross-wires the
 * objects, runs the caller's callback, then opens the scene and lets one frame pass. After that
 * the test presses startPlaying, moves time on with the base fixture's helpers, and reads the
 * results through the member pointers. Those pointers are filled in by build, so nothing may use
 * them before it has run.
 */
#pragma once
// A template level built in code the way its scene file wires it: the gameplay screen with its
// panels and typewriter, the enemy counter, the task clock, the mission notification panel and
// the item store's balances. Pieces a test does not need are left out by flags.
#include <memory>
#include <string>

#include "effects/GamePlayNotificationController.h"
#include "effects/TypeWritter.h"
#include "level/GamePlayUIController.h"
#include "level/LevelFixture.h"
#include "level/PlayerPositionManager.h"
#include "level/Timer.h"
#include "level/gameEmpire.h"
#include "menus/StoreController.h"
#include "missions/EnemyCounter.h"
#include "platform/Animator.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace templatetest {

using leveltest::kFrame;

class TemplateScene : public leveltest::LevelFixture {
protected:
    // Tests name just the fields they change, as in {.levelNumber = 4}. Designated initializers
    // must follow declaration order, so reordering these fields can break a test that names
    // several.
    struct Options {
        int levelNumber = 1;
        std::string objective = "Find the gun";  // 12 characters: typed in 0.48 s
        int levelUpButtons = 2;
        bool typewriter = true;
    };

    // Forwards with a callback that does nothing, so both overloads share one wiring path.
    void build(const Options& o) {
        build(o, [] {});
    }
    // `more` adds objects to the scene before it opens.
    template <class More>
    void build(const Options& o, More more) {
        // Must be saved before openScene, because the screen has taken its own LevelNumber from it
        // by the time build returns.
        hb::Prefs::setInt("LevelNumber", o.levelNumber);
        // A static value, which would otherwise carry over from an earlier scene.
        hb::PlayerPositionManager::currentLevel = 0;
        beginScene();
        hb::GameObject& screenObject = object("GamePlayUI");
        screen = &screenObject.addComponent<hb::GamePlayUIController>();
        // The false argument creates an object inactive, so a test that later finds it active
        // knows the code under test switched it on.
        screen->LoadingPanelBack = &object("LoadingBack", false);
        screen->LoadingPanelCurrent = &object("LoadingCurrent", false);
        screen->PausePanel = &object("PausePanel", false);
        screen->GamePlayPanel = &object("GamePlayPanel");
        screen->levelUpPanel = &object("LevelUpPanel", false);
        screen->levelFailedPanel = &object("LevelFailedPanel", false);
        for (int k = 0; k < o.levelUpButtons; ++k)
            screen->LevelUpButtons.push_back(&object("LevelUpButton" + std::to_string(k), false));
        screen->LevelObjectPanel = &object("ObjectivePanel", false);
        screen->LevelObejctiveText = &object("ObjectiveText").addComponent<hb::Text>();
        screen->LevelContainer = &object("LevelContainer", false);
        screen->LevelUpText = &object("LevelUpText").addComponent<hb::Text>();
        screen->LevelFailText = &object("LevelFailText").addComponent<hb::Text>();
        if (o.typewriter) {
            hb::GameObject& typing = object("Typewriter");
            typer = &typing.addComponent<hb::TypeWritter>();
            // The typewriter writes straight into the screen's objective label, so tests read the
            // typed text there.
            typer->_TextLabel = screen->LevelObejctiveText;
            typer->OkButon = &object("OkButton", false);
            typer->sriptableObj = std::make_shared<hb::gameEmpire>();
            typer->sriptableObj->levelObjectives = hb::Array<std::string>({o.objective});
        }
        counter = &object("EnemyCounter").addComponent<hb::EnemyCounter>();
        counter->TotalEnemiesText = &object("EnemiesText").addComponent<hb::Text>();
        hb::GameObject& clockObject = object("TaskClock");
        clock = &clockObject.addComponent<hb::Timer>();
        clock->_TimerLabel = &clockObject.addComponent<hb::Text>();
        clock->TimerPanel = &object("TimerPanel", false);
        notes = &object("Notifications").addComponent<hb::GamePlayNotificationController>();
        notes->notificationPanel = &object("NotificationPanel", false);
        hb::GameObject& line = object("NotificationText");
        notes->_notificationText = &line.addComponent<hb::Text>();
        // The animator sits on the text object, not on the panel that is shown and hidden.
        fader = &line.addComponent<hb::Animator>();
        store = &object("Store").addComponent<hb::StoreController>();
        // Runs once the pointers above are set and before the scene opens, so a callback can use
        // screen or counter and its additions open with the rest.
        more();
        openScene();
        frames(1);
    }

    // The player presses the objective panel's start button.
    void startPlaying() { screen->ObjectstartBtnClikck(); }

    hb::GamePlayUIController* screen = nullptr;
    // Left unset when Options::typewriter is false.
    hb::TypeWritter* typer = nullptr;
    hb::EnemyCounter* counter = nullptr;
    hb::Timer* clock = nullptr;
    hb::GamePlayNotificationController* notes = nullptr;
    hb::Animator* fader = nullptr;
    hb::StoreController* store = nullptr;
};

}  // namespace templatetest
