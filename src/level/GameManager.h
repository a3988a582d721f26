#pragma once
// The level run controller of the vehicle levels: from scene load it shows the objectives and
// holds the clock until the player starts, pauses and resumes, and ends the level by completion
// (paying the reward and unlocking the next level), failure or time-out, each with its panel.
// From the panels the player replays, goes on or goes home, each through a loading screen.
#include <memory>
#include <set>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class AudioSource;
class AudioClip;
class Text;
class gameEmpire;
class TimeManager;
class PlayerPositionManager;

class GameManager : public hb::Component {
public:
    static inline hb::Ref<GameManager> instance;
    std::shared_ptr<gameEmpire> mgameEmpire;  // nothing reads it
    hb::Ref<hb::AudioSource> mAudioSource;    // music, then the complete or failed sound
    std::shared_ptr<hb::AudioClip> bgMusic;
    std::shared_ptr<hb::AudioClip> levelCompleteSound;
    std::shared_ptr<hb::AudioClip> levelFailedSound;
    hb::Ref<TimeManager> mTimeManager;
    hb::Ref<PlayerPositionManager> mPlayerPosManager;  // nothing reads it
    hb::Ref<hb::Text> cashEarn;                        // nothing writes it
    hb::Ref<hb::GameObject> pauseMenu;
    hb::Ref<hb::GameObject> levelFailedMenu;
    hb::Ref<hb::GameObject> levelCompleteMenu;
    hb::Ref<hb::GameObject> timesUp;
    hb::Ref<hb::GameObject> homeLoading;     // loading screen to the main menu
    hb::Ref<hb::GameObject> restartLoading;  // loading screen that reloads the level
    hb::Ref<hb::GameObject> nextLoading;     // loading screen of the next level
    hb::Ref<hb::GameObject> objectiveMenu;
    hb::Ref<hb::Text> objText;  // nothing writes it
    hb::Ref<hb::GameObject> nextBtn;
    hb::Ref<hb::GameObject> congo;  // shown instead of nextBtn on the last level
    int howManyLevels = 0;
    hb::Ref<hb::GameObject> environment;
    int i = 0;  // the cash total after the last reward

    void awake() override;
    void start() override;

    void showObjectives();
    void readForGame();
    void hideObjective();
    void pauseGame();
    void resumeGame();
    void restartGame();
    void backToMain();
    void nextLevel();
    void timesUpNow();
    void levelFailed();
    void levelComplete();
    void levelfailSound();
    void playLevelCompleteSounds();

    static void describe(hb::Describer<GameManager>& d);

private:
    void cashEarned(int level);
    void unlockLevels(int level);
    void objectiveSetter(int level);
    // Time-up and failure end alike, on their own panel.
    void endOnPanel(hb::GameObject& panel);
    // Once a loading screen is on its way out of the level, an ending still due (a crate that
    // fell, the fireworks, a bay's countdown, an overturn) would pay, fail or stop time under
    // the loading screen: it is dropped instead, with a line in the log.
    void leave(hb::GameObject& loadingScreen);
    bool leftAlready(const std::string& ending);
    bool leaving_ = false;
    std::set<std::string> dropped_;  // endings already named in the log
};

}  // namespace hb
