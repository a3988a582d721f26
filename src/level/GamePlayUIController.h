#pragma once
// The gameplay screen of the template levels: the objective panel with its typed text, pause
// and resume, and the level-up or level-failed panel, each shown a moment after the level ends
// with its text typed out. Its next-level button moves the template progression on, per
// difficulty, and goes back to the menu's level choice.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Text;
class playerPositionHoldar;
class TypeWritter;

class GamePlayUIController : public hb::Component {
public:
    hb::Ref<playerPositionHoldar> _GameManagerScript;  // found before the first frame; unused after
    hb::Ref<hb::GameObject> LoadingPanelBack;     // loading screen to the menu
    hb::Ref<hb::GameObject> LoadingPanelCurrent;  // loading screen that reloads the level
    hb::Ref<hb::GameObject> PausePanel;
    hb::Ref<hb::GameObject> GamePlayPanel;  // the in-play controls and displays
    hb::Ref<hb::GameObject> levelUpPanel;
    hb::Ref<hb::GameObject> levelFailedPanel;
    hb::Array<hb::Ref<hb::GameObject>> LevelUpButtons;  // shown once the level-up text is typed
    hb::Ref<hb::GameObject> LevelObjectPanel;
    hb::Array<std::string> LevelObjectiveTxts;  // nothing reads it
    hb::Ref<hb::Text> LevelObejctiveText;
    hb::Ref<hb::GameObject> LevelContainer;  // the level's content, on when the player starts
    hb::Array<std::string> LevelCompleteText;  // nothing reads it
    hb::Ref<hb::Text> LevelUpText;
    hb::Array<std::string> LevelFailText_Grenad;  // nothing reads these four
    hb::Array<std::string> LevelFailText_Mines;
    hb::Array<std::string> LevelFailText_Time;
    hb::Array<std::string> LevelFailTexts;
    hb::Ref<hb::Text> LevelFailText;
    int LevelNumber = 0;  // the template level being played, read before the first frame
    static inline hb::Ref<GamePlayUIController> share;
    bool MineExploded = false;  // what failed the level
    bool TimeOut = false;       // set by the task clock
    bool gernadeKill = false;
    bool IsRewardReady = false;  // nothing reads it
    hb::Ref<TypeWritter> _TypeWritter;
    bool LevelUpp = false;
    bool LevelFaill = false;

    void awake() override;
    void start() override;

    void StartLevelObective();
    void ObjectstartBtnClikck();
    void PauseBtnClick();
    void ResumeBtnClick();
    void ReplayBtnClick();
    void HomeBtClick();
    void NextLevelButton();
    void UnlockNextLevelMethod();
    void LevelUpMethod();
    void LevelFailMethod();
    void LevelUPPanelActive();
    void LevelFailPanelActive();
    void LevelFailInstructionText();
    void ComplementTextLevelComplete() {}

    static void describe(hb::Describer<GamePlayUIController>& d);

private:
    hb::Routine LevelUpDelay();
    hb::Routine LevelFailDelay();
    // Points the typewriter at `label`, when there is a typewriter.
    void typeInto(hb::Ref<hb::Text>& label);
    // Points the typewriter at a result label. A result panel that brings its own typewriter
    // (one that starts with the panel) has that one type it, and the screen waits for it; the
    // objective's typewriter is then left to its own label.
    void takePanelTypewriter(hb::GameObject& panel, hb::Ref<hb::Text>& label);
    // Whether the result text is typed out, or will never be (nothing is typing any more).
    bool textDone();
};

}  // namespace hb
