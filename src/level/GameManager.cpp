/*
 * Runs the course of a level: the objective panel, driving, pausing, and an ending by completion,
 * failure or time-up. Each state sets the same shared things together, namely the time scale, the
 * timer's pause flag, the sound, the driving controls and the ad banner, so a new state has to
 * settle them all. Completion also pays the reward and unlocks the next level. Once a loading
 * screen has been raised through leave(), later endings and their sounds are dropped.
 */
#include "level/GameManager.h"

#include <array>

#include <fmt/format.h>

#include "shared/AdDisplayPoints.h"
#include "shared/CashBalance.h"
#include "shared/DrivingControls.h"
#include "shared/GameAudio.h"
#include "level/PlayerPositionManager.h"
#include "level/TimeManager.h"
#include "level/gameEmpire.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace hb {

namespace {
// The unlock key of each level from the second on; completing index k opens level k + 2.
constexpr std::array<const char*, 9> kUnlockKeys = {
    "levelTwo", "levelThree", "levelFour", "levelFive", "levelSix",
    "levelSeven", "levelEight", "levelNine", "levelTen"};
// The same sum for each level that pays.
constexpr int kReward = 1000;
}  // namespace

// Puts the scene into its starting state before start() runs. The time scale has to be set here
// because pausing and the result panels set it to 0, and restartGame and backToMain leave it so.
void GameManager::awake() {
    instance = this;
    environment->setActive(true);
    hb::Time::setTimeScale(1);
    pauseMenu->setActive(false);
    levelFailedMenu->setActive(false);
    levelCompleteMenu->setActive(false);
    homeLoading->setActive(false);
    objectiveMenu->setActive(false);
    timesUp->setActive(false);
}

void GameManager::start() {
    // Levels count from 0: with howManyLevels at 10, index 9 is the last, and it gets `congo` in
    // place of the next button.
    const bool lastLevel = PlayerPositionManager::currentLevel >= howManyLevels - 1;
    nextBtn->setActive(!lastLevel);
    congo->setActive(lastLevel);
    showObjectives();
    mAudioSource->clip = bgMusic;
    mAudioSource->play();
    // Applied after the music has started, so the player's saved choice has the last word.
    GameAudio::applySoundSetting();
    if (AdDisplayPoints::ShowAdsForTimeCheck()) AdDisplayPoints::HideAdmobBannerRectangle();
}

// Stops only the level's timer; the time scale stays as it is, so the scene goes on running behind
// the panel.
void GameManager::showObjectives() {
    objectiveMenu->setActive(true);
    TimeManager::isTimerPaused = true;
}

void GameManager::readForGame() {
    hb::Time::setTimeScale(1);
    hideObjective();
}

// Undoes showObjectives and sets the time scale to 1 again, so it can close the panel from a
// stopped state too.
void GameManager::hideObjective() {
    objectiveMenu->setActive(false);
    hb::Time::setTimeScale(1);
    TimeManager::isTimerPaused = false;
}

// Stopping the time scale and pausing the timer are separate switches, and resumeGame has to
// reverse both. Ad sequence 1 belongs to the pause, 2 to completion and 3 to failure and time-up.
void GameManager::pauseGame() {
    pauseMenu->setActive(true);
    GameAudio::muteAll();
    hb::Time::setTimeScale(0);
    TimeManager::isTimerPaused = true;
    DrivingControls::hide();
    if (AdDisplayPoints::ShowAdsForTimeCheck()) {
        AdDisplayPoints::ShowAdmobBannerRectangle();
        AdDisplayPoints::ShowSequence(1);
    }
}

void GameManager::resumeGame() {
    pauseMenu->setActive(false);
    hb::Time::setTimeScale(1);
    GameAudio::unmuteAll();
    TimeManager::isTimerPaused = false;
    DrivingControls::show();
    // Must follow unmuteAll, so that a player who has turned the sound off does not get it back by
    // resuming.
    GameAudio::applySoundSetting();
    // Always, gate or not: a banner left from the pause must not stay over the road.
    AdDisplayPoints::HideAdmobBannerRectangle();
}

// The flag goes up before the loading screen does, so an ending reported while the screen is being
// switched on is already refused. Nothing in this class lowers it again: leaving is final for this
// GameManager.
void GameManager::leave(hb::GameObject& loadingScreen) {
    leaving_ = true;
    loadingScreen.setActive(true);
}

// Every ending asks this first and returns when it answers true. The word passed in is both the
// key for logging once and the text in the log, so each kind of ending needs its own.
bool GameManager::leftAlready(const std::string& ending) {
    if (!leaving_) return false;
    // Once per kind: a clock still running under the screen reports its time-up every frame.
    if (dropped_.insert(ending).second)
        hb::Log::info(fmt::format("GameManager: the level is being left; its {} is dropped", ending));
    return true;
}

// Reached from the pause menu or a result panel, it leaves time stopped; the next awake() starts
// it again.
void GameManager::restartGame() { leave(*restartLoading); }

void GameManager::backToMain() {
    leave(*homeLoading);
    GameAudio::muteAll();
}

// The unlock comes before the step to the next level because it goes by the level just finished:
// at index 3 it sets "levelFive", and then currentLevel becomes 4. levelComplete has normally set
// the same key already, and writing 1 twice changes nothing.
void GameManager::nextLevel() {
    mTimeManager->setPlayerCash();
    levelCompleteMenu->setActive(false);
    hb::Time::setTimeScale(1);
    unlockLevels(PlayerPositionManager::currentLevel);
    PlayerPositionManager::currentLevel += 1;
    leave(*nextLoading);
}

void GameManager::timesUpNow() {
    if (leftAlready("time-up")) return;
    endOnPanel(*timesUp);
}

void GameManager::levelFailed() {
    if (leftAlready("failure")) return;
    endOnPanel(*levelFailedMenu);
}

// The common ending for a lost level: time-up and failure differ only in the panel shown. The
// callers check leftAlready first, so it must not be called without that test.
void GameManager::endOnPanel(hb::GameObject& panel) {
    panel.setActive(true);
    TimeManager::isTimerPaused = true;
    hb::Time::setTimeScale(0);
    GameAudio::muteAll();
    DrivingControls::hide();
    GameAudio::applySoundSetting();
    if (AdDisplayPoints::ShowAdsForTimeCheck()) {
        AdDisplayPoints::ShowAdmobBannerRectangle();
        AdDisplayPoints::ShowSequence(3);
    }
}

// The leaving test comes before the reward, so a completion reported under a loading screen pays
// and unlocks nothing.
void GameManager::levelComplete() {
    if (leftAlready("completion")) return;
    levelCompleteMenu->setActive(true);
    {
        // The reward and the next level's unlock reach the save together: a game killed in
        // between must not leave the cash paid and the level still locked.
        hb::Prefs::Batch together;
        // Every report pays again; the callers report once.
        cashEarned(PlayerPositionManager::currentLevel);
        unlockLevels(PlayerPositionManager::currentLevel);
    }
    DrivingControls::hide();
    GameAudio::muteAll();
    hb::Time::setTimeScale(0);
    TimeManager::isTimerPaused = true;
    GameAudio::applySoundSetting();
    if (AdDisplayPoints::ShowAdsForTimeCheck()) {
        AdDisplayPoints::ShowAdmobBannerRectangle();
        AdDisplayPoints::ShowSequence(2);
    }
}

// Uses the same source as the background music, so the music's clip is replaced. Looping is turned
// off to let the sound play once.
void GameManager::levelfailSound() {
    if (leftAlready("failure sound")) return;
    mAudioSource->clip = levelFailedSound;
    mAudioSource->loop = false;
    mAudioSource->play();
}

void GameManager::playLevelCompleteSounds() {
    if (leftAlready("completion sound")) return;
    mAudioSource->clip = levelCompleteSound;
    mAudioSource->play();
}

// The level decides only whether anything is paid: indexes 0 to 9 earn the full reward, others
// nothing. `i` keeps what CashBalance::add returns.
void GameManager::cashEarned(int level) {
    if (level < 0 || level > 9) return;
    i = CashBalance::add(kReward);
}

// Index 0 sets "levelTwo" and index 8 "levelTen". Index 9 has no successor and falls out at the
// range test, though cashEarned still pays for it.
void GameManager::unlockLevels(int level) {
    if (level < 0 || level >= static_cast<int>(kUnlockKeys.size())) return;
    hb::Prefs::setInt(kUnlockKeys[static_cast<std::size_t>(level)], 1);
}

void GameManager::objectiveSetter(int) {}

// Lookups by name, like those in byName, go by these strings, so renaming a member in the code
// should leave its string as it is.
void GameManager::describe(hb::Describer<GameManager>& d) {
    d.shared("instance", &GameManager::instance);
    d.field("mgameEmpire", &GameManager::mgameEmpire);
    d.field("mAudioSource", &GameManager::mAudioSource);
    d.field("bgMusic", &GameManager::bgMusic);
    d.field("levelCompleteSound", &GameManager::levelCompleteSound);
    d.field("levelFailedSound", &GameManager::levelFailedSound);
    d.field("mTimeManager", &GameManager::mTimeManager);
    d.field("mPlayerPosManager", &GameManager::mPlayerPosManager);
    d.field("cashEarn", &GameManager::cashEarn);
    d.field("pauseMenu", &GameManager::pauseMenu);
    d.field("levelFailedMenu", &GameManager::levelFailedMenu);
    d.field("levelCompleteMenu", &GameManager::levelCompleteMenu);
    d.field("timesUp", &GameManager::timesUp);
    d.field("homeLoading", &GameManager::homeLoading);
    d.field("restartLoading", &GameManager::restartLoading);
    d.field("nextLoading", &GameManager::nextLoading);
    d.field("objectiveMenu", &GameManager::objectiveMenu);
    d.field("objText", &GameManager::objText);
    d.field("nextBtn", &GameManager::nextBtn);
    d.field("congo", &GameManager::congo);
    d.field("howManyLevels", &GameManager::howManyLevels);
    d.field("environment", &GameManager::environment);
    d.field("i", &GameManager::i);
    d.op("showObjectives", &GameManager::showObjectives);
    d.op("readForGame", &GameManager::readForGame);
    d.op("hideObjective", &GameManager::hideObjective);
    d.op("pauseGame", &GameManager::pauseGame);
    d.op("resumeGame", &GameManager::resumeGame);
    d.op("restartGame", &GameManager::restartGame);
    d.op("backToMain", &GameManager::backToMain);
    d.op("nextLevel", &GameManager::nextLevel);
    d.op("timesUpNow", &GameManager::timesUpNow);
    d.op("levelFailed", &GameManager::levelFailed);
    d.op("levelComplete", &GameManager::levelComplete);
    d.op("levelfailSound", &GameManager::levelfailSound);
    d.op("playLevelCompleteSounds", &GameManager::playLevelCompleteSounds);
}
HB_COMPONENT(GameManager);

}  // namespace hb
