/*
 * Turns the current level's entry in levelTimes into a running countdown. Start copies the limit
 * into the static maxTime and shows it; update then takes the frame time off while isTimerPaused
 * is false, rewrites the text, starts the ticking once and calls the game manager at zero.
 * PlayerPositionManager::currentLevel must already hold the level when start runs.
 */
#include "level/TimeManager.h"

#include <fmt/format.h>

#include "shared/CashBalance.h"
#include "level/GameManager.h"
#include "level/PlayerPositionManager.h"
#include "level/gameEmpire.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace hb {

void TimeManager::start() {
    const int level = PlayerPositionManager::currentLevel;
    // maxTime is static, so on this early return it is still the 120 it began with or whatever an
    // earlier clock left.
    if (!mgameEmpire) {
        hb::Log::error(fmt::format("TimeManager on '{}': mgameEmpire is not set; the clock starts from {} s",
                                   gameObject().path(), maxTime));
        return;
    }
    const gameEmpire& levels = *mgameEmpire;
    if (level < 0 || level >= levels.levelTimes.length()) {
        // A level without a time limit keeps the clock as it stands rather than failing later.
        hb::Log::error(fmt::format(
            "TimeManager: level index {} has no time limit ({} in levelTimes); the clock starts "
            "from {} s",
            level, levels.levelTimes.length(), maxTime));
        return;
    }
    maxTime = static_cast<float>(levels.levelTimes[level]);
    // Before Start the clock shows the whole time the level gives.
    showTime();
}

void TimeManager::showTime() {
    // Below zero the clock shows zero, and fractions are cut off: 3725.9 becomes 3725, shown as
    // 01:02:05.
    const int whole = maxTime > 0 ? static_cast<int>(maxTime) : 0;
    str = fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
    if (hb::Text* t = timeText.tryGet()) t->text = str;
}

void TimeManager::update() {
    if (isTimerPaused) return;
    maxTime -= hb::Time::deltaTime();
    const int whole = maxTime > 0 ? static_cast<int>(maxTime) : 0;
    str = fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
    timeText->text = str;
    // timeDown lets the repeating call be set up just once, although the condition stays true on
    // later frames. The first tick comes a second after the threshold is crossed, then one follows
    // every second.
    if (!timeDown && maxTime < tickSoundStartAt) {
        timeDown = true;
        invokeRepeating("timeDownSound", 1, 1);
    }
    // This comes after the normal text is written, so the message replaces 00:00:00 within the
    // same frame.
    if (maxTime <= 0) {
        mGameManager->timesUpNow();
        timeText->text = "Time's UP";
    }
}

void TimeManager::updatePlayerCash(int cashEarnd) {
    cash = CashBalance::add(cashEarnd);
}

void TimeManager::setPlayerCash() {}

void TimeManager::timeDownSound() { tickSound->play(); }

void TimeManager::describe(hb::Describer<TimeManager>& d) {
    d.shared("isTimerPaused", &TimeManager::isTimerPaused);
    d.field("mgameEmpire", &TimeManager::mgameEmpire);
    d.field("mGameManager", &TimeManager::mGameManager);
    d.field("timeText", &TimeManager::timeText);
    d.shared("maxTime", &TimeManager::maxTime);
    d.field("timeDown", &TimeManager::timeDown);
    d.field("tickSound", &TimeManager::tickSound);
    d.field("tickSoundStartAt", &TimeManager::tickSoundStartAt);
    d.field("str", &TimeManager::str);
    d.field("cash", &TimeManager::cash);
    d.op("updatePlayerCash", &TimeManager::updatePlayerCash);
    d.op("setPlayerCash", &TimeManager::setPlayerCash);
    d.op("timeDownSound", &TimeManager::timeDownSound);
}
HB_COMPONENT(TimeManager);

}  // namespace hb
