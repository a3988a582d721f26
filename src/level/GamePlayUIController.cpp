#include "level/GamePlayUIController.h"

#include <fmt/format.h>

#include "effects/TypeWritter.h"
#include "level/playerPositionHoldar.h"
#include "platform/AudioListener.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace hb {

namespace {
constexpr float kLevelUpDelay = 2.5f;
constexpr float kLevelFailDelay = 1;
constexpr int kLastLevel = 10;  // a counter reaching it opens the next difficulty

void resumeTime() {
    if (hb::Time::timeScale() != 1) hb::Time::setTimeScale(1);
}
}  // namespace

// A save that never chose a template level (the level opened straight from the command line)
// holds "LevelNumber" 0, which names no level and so no task: it plays level 1.
void GamePlayUIController::awake() {
    const int saved = hb::Prefs::getInt("LevelNumber");
    if (saved >= 1) return;
    hb::Log::warning(fmt::format("GamePlayUIController: \"LevelNumber\" {} names no template level; level 1 is played", saved));
    hb::Prefs::setInt("LevelNumber", 1);
}

void GamePlayUIController::start() {
    share = this;
    resumeTime();
    LevelNumber = hb::Prefs::getInt("LevelNumber");
    _GameManagerScript = hb::findObjectOfType<playerPositionHoldar>();
    _TypeWritter = hb::findObjectOfType<TypeWritter>();
    StartLevelObective();
}

void GamePlayUIController::StartLevelObective() {
    LevelObjectPanel->setActive(true);
    typeInto(LevelObejctiveText);
}

void GamePlayUIController::ObjectstartBtnClikck() {
    if (TypeWritter* typewriter = _TypeWritter.tryGet()) typewriter->TypingCompleted = false;
    LevelObjectPanel->setActive(false);
    if (hb::AudioListener::volume == 0) hb::AudioListener::volume = 1;
    LevelContainer->setActive(true);
    resumeTime();
}

void GamePlayUIController::PauseBtnClick() {
    hb::Time::setTimeScale(0);
    GamePlayPanel->setActive(false);
    PausePanel->setActive(true);
}

void GamePlayUIController::ResumeBtnClick() {
    hb::Time::setTimeScale(1);
    GamePlayPanel->setActive(true);
    PausePanel->setActive(false);
}

void GamePlayUIController::ReplayBtnClick() {
    LoadingPanelCurrent->setActive(true);
    GamePlayPanel->setActive(true);
    PausePanel->setActive(false);
    levelFailedPanel->setActive(false);
    levelUpPanel->setActive(false);
}

void GamePlayUIController::HomeBtClick() {
    LoadingPanelBack->setActive(true);
    PausePanel->setActive(false);
    levelFailedPanel->setActive(false);
    levelUpPanel->setActive(false);
}

void GamePlayUIController::NextLevelButton() {
    LoadingPanelBack->setActive(true);
    // One step of the progression reaches the save whole, or not at all.
    hb::Prefs::Batch together;
    hb::Prefs::setInt("ShowLevels", 1);
    UnlockNextLevelMethod();
}

// The progression of the template levels: the next level number always, and the difficulty's
// counter when the level just won was its highest open one. Easy and medium open the next
// difficulty from its first level once their counter reaches the last level; hard grows on.
void GamePlayUIController::UnlockNextLevelMethod() {
    const int played = LevelNumber;
    hb::Prefs::setInt("LevelNumber", hb::math::addSaturated(hb::Prefs::getInt("LevelNumber"), 1));
    const int difficulty = hb::Prefs::getInt("Difficulty");
    const char* counterKey = nullptr;
    int nextDifficulty = 0;
    switch (difficulty) {
    case 0: counterKey = "EasyLevelUnlock"; nextDifficulty = 1; break;
    case 1: counterKey = "MediamLevelUnlock"; nextDifficulty = 2; break;
    case 2:
        if (hb::Prefs::getInt("HardLevelUnlock") <= played)
            hb::Prefs::setInt("HardLevelUnlock", hb::math::addSaturated(hb::Prefs::getInt("HardLevelUnlock"), 1));
        return;
    default: return;
    }
    if (hb::Prefs::getInt(counterKey) > played) return;
    const int counter = hb::math::addSaturated(hb::Prefs::getInt(counterKey), 1);
    hb::Prefs::setInt(counterKey, counter);
    if (counter < kLastLevel) return;
    if (hb::Prefs::getInt("Difficulty") == difficulty) hb::Prefs::setInt("Difficulty", nextDifficulty);
    hb::Prefs::setInt("LevelNumber", 1);
}

// Whichever of winning and failing comes first holds for the rest of the scene.
void GamePlayUIController::LevelUpMethod() {
    LevelUpp = true;
    if (LevelFaill) return;
    takePanelTypewriter(*levelUpPanel, LevelUpText);
    startRoutine("LevelUpDelay", LevelUpDelay());
}

void GamePlayUIController::LevelFailMethod() {
    LevelFaill = true;
    if (LevelUpp) return;
    hb::Log::info("Level Fail is called");
    takePanelTypewriter(*levelFailedPanel, LevelFailText);
    startRoutine("LevelFailDelay", LevelFailDelay());
}

hb::Routine GamePlayUIController::LevelUpDelay() {
    co_await hb::waitSeconds(kLevelUpDelay);
    LevelUPPanelActive();
    while (!textDone()) co_await hb::nextFrame();
    hb::Log::info("Ok Ok");
    // With no buttons the time keeps running.
    for (auto& button : LevelUpButtons) {
        button->setActive(true);
        hb::Time::setTimeScale(0);
    }
    if (TypeWritter* typewriter = _TypeWritter.tryGet()) typewriter->TypingCompleted = false;
}

hb::Routine GamePlayUIController::LevelFailDelay() {
    co_await hb::waitSeconds(kLevelFailDelay);
    LevelFailPanelActive();
    LevelFailInstructionText();
    while (!textDone()) co_await hb::nextFrame();
    hb::Time::setTimeScale(0);
}

void GamePlayUIController::LevelUPPanelActive() {
    levelUpPanel->setActive(true);
    GamePlayPanel->setActive(false);
}

void GamePlayUIController::LevelFailPanelActive() {
    levelFailedPanel->setActive(true);
    GamePlayPanel->setActive(false);
}

void GamePlayUIController::LevelFailInstructionText() {
    if (!MineExploded && !gernadeKill && !TimeOut) hb::Log::info("Code in else text");
}

void GamePlayUIController::typeInto(hb::Ref<hb::Text>& label) {
    if (TypeWritter* typewriter = _TypeWritter.tryGet()) typewriter->_TextLabel = label;
    else hb::Log::warning("GamePlayUIController: no TypeWritter in the scene; nothing types the panel's text");
}

void GamePlayUIController::takePanelTypewriter(hb::GameObject& panel, hb::Ref<hb::Text>& label) {
    if (TypeWritter* own = panel.getComponentInChildren<TypeWritter>(true)) _TypeWritter = own;
    typeInto(label);
}

// A typewriter types once. When it has finished its text before the level ended (and its flag
// was cleared at the start), nothing will set the flag again; waiting for it would leave the
// result panel without its buttons for good, so the text counts as done. One that has yet to
// start (its panel has just opened) is still to come.
bool GamePlayUIController::textDone() {
    TypeWritter* typewriter = _TypeWritter.tryGet();
    if (!typewriter) return true;
    if (typewriter->TypingCompleted) return true;
    if (!typewriter->state().started && typewriter->isActiveAndEnabled()) return false;
    if (typewriter->runningRoutines("AutoType") > 0) return false;
    hb::Log::info("GamePlayUIController: the typewriter has nothing left to type; the panel's text counts as done");
    return true;
}

void GamePlayUIController::describe(hb::Describer<GamePlayUIController>& d) {
    d.field("_GameManagerScript", &GamePlayUIController::_GameManagerScript);
    d.field("LoadingPanelBack", &GamePlayUIController::LoadingPanelBack);
    d.field("LoadingPanelCurrent", &GamePlayUIController::LoadingPanelCurrent);
    d.field("PausePanel", &GamePlayUIController::PausePanel);
    d.field("GamePlayPanel", &GamePlayUIController::GamePlayPanel);
    d.field("levelUpPanel", &GamePlayUIController::levelUpPanel);
    d.field("levelFailedPanel", &GamePlayUIController::levelFailedPanel);
    d.field("LevelUpButtons", &GamePlayUIController::LevelUpButtons);
    d.field("LevelObjectPanel", &GamePlayUIController::LevelObjectPanel);
    d.field("LevelObjectiveTxts", &GamePlayUIController::LevelObjectiveTxts);
    d.field("LevelObejctiveText", &GamePlayUIController::LevelObejctiveText);
    d.field("LevelContainer", &GamePlayUIController::LevelContainer);
    d.field("LevelCompleteText", &GamePlayUIController::LevelCompleteText);
    d.field("LevelUpText", &GamePlayUIController::LevelUpText);
    d.field("LevelFailText_Grenad", &GamePlayUIController::LevelFailText_Grenad);
    d.field("LevelFailText_Mines", &GamePlayUIController::LevelFailText_Mines);
    d.field("LevelFailText_Time", &GamePlayUIController::LevelFailText_Time);
    d.field("LevelFailTexts", &GamePlayUIController::LevelFailTexts);
    d.field("LevelFailText", &GamePlayUIController::LevelFailText);
    d.field("LevelNumber", &GamePlayUIController::LevelNumber);
    d.shared("share", &GamePlayUIController::share);
    d.field("MineExploded", &GamePlayUIController::MineExploded);
    d.field("TimeOut", &GamePlayUIController::TimeOut);
    d.field("gernadeKill", &GamePlayUIController::gernadeKill);
    d.field("IsRewardReady", &GamePlayUIController::IsRewardReady);
    d.field("_TypeWritter", &GamePlayUIController::_TypeWritter);
    d.field("LevelUpp", &GamePlayUIController::LevelUpp);
    d.field("LevelFaill", &GamePlayUIController::LevelFaill);
    d.op("StartLevelObective", &GamePlayUIController::StartLevelObective);
    d.op("ObjectstartBtnClikck", &GamePlayUIController::ObjectstartBtnClikck);
    d.op("PauseBtnClick", &GamePlayUIController::PauseBtnClick);
    d.op("ResumeBtnClick", &GamePlayUIController::ResumeBtnClick);
    d.op("ReplayBtnClick", &GamePlayUIController::ReplayBtnClick);
    d.op("HomeBtClick", &GamePlayUIController::HomeBtClick);
    d.op("NextLevelButton", &GamePlayUIController::NextLevelButton);
    d.op("UnlockNextLevelMethod", &GamePlayUIController::UnlockNextLevelMethod);
    d.op("LevelUpMethod", &GamePlayUIController::LevelUpMethod);
    d.op("LevelFailMethod", &GamePlayUIController::LevelFailMethod);
    d.op("LevelUPPanelActive", &GamePlayUIController::LevelUPPanelActive);
    d.op("LevelFailPanelActive", &GamePlayUIController::LevelFailPanelActive);
    d.op("LevelFailInstructionText", &GamePlayUIController::LevelFailInstructionText);
    d.op("ComplementTextLevelComplete", &GamePlayUIController::ComplementTextLevelComplete);
}
HB_COMPONENT(GamePlayUIController);

}  // namespace hb
