/*
 * Counts a task's seconds down and shows them as minutes and seconds. startTimer sets the time and
 * releases stop; update then derives minutes and seconds every frame, while a separate routine
 * copies them to the label at a slower pace. The first expiry goes to expired, which needs both an
 * EnemyCounter with tasks left and a GamePlayUIController to fail the level.
 */
#include "level/Timer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "level/GamePlayUIController.h"
#include "missions/EnemyCounter.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace hb {

void Timer::awake() { _instance = this; }

void Timer::startTimer(float from) {
    timeLeft = from;
    stop = false;
    // Derives minutes and seconds from the new time at once, so the label routine does not start
    // from the old values.
    update();
    startRoutine("updateCouroutine", updateCouroutine());
}

void Timer::update() {
    if (stop) return;
    timeLeft -= hb::Time::deltaTime();
    minutes = std::floor(timeLeft / 60);
    // The cap keeps the rounded label below 60: 119.7 s gives 1 minute and 59.7, which would
    // otherwise show as 1:60.
    seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    // floor turns the smallest negative time into -1, so expiry comes just below zero, not at
    // exactly 0.
    if (minutes < 0) {
        minutes = 0;
        seconds = 0;
        if (!RunOnce) {
            RunOnce = true;
            expired();
        }
    }
}

// The time ran out: with tasks left, the template gameplay screen fails the level.
void Timer::expired() {
    hb::EnemyCounter* counter = hb::EnemyCounter::_instance.tryGet();
    if (!counter) {
        hb::Log::warning("Timer: no EnemyCounter in the scene; the time-out fails nothing");
        return;
    }
    if (counter->TaskLeft == 0) return;
    GamePlayUIController* screen = GamePlayUIController::share.tryGet();
    if (!screen) {
        hb::Log::warning("Timer: no GamePlayUIController in the scene; the time-out fails nothing");
        return;
    }
    // Set before the call, so the flag is already true while LevelFailMethod runs.
    screen->TimeOut = true;
    screen->LevelFailMethod();
}

hb::Routine Timer::updateCouroutine() {
    while (!stop) {
        // The wait precedes the write, so a stop set during it still lets one last text through.
        co_await hb::waitSeconds(0.2f);
        // Minutes are whole already; seconds round half away from zero (std::lround does).
        _TimerLabel->text = fmt::format("{}:{:02}", std::lround(minutes), std::lround(seconds));
    }
}

void Timer::describe(hb::Describer<Timer>& d) {
    d.field("_TimerLabel", &Timer::_TimerLabel);
    d.shared("_instance", &Timer::_instance);
    d.field("timeLeft", &Timer::timeLeft);
    d.field("stop", &Timer::stop);
    d.field("minutes", &Timer::minutes);
    d.field("seconds", &Timer::seconds);
    d.field("RunOnce", &Timer::RunOnce);
    d.field("TimerPanel", &Timer::TimerPanel);
    d.op("startTimer", &Timer::startTimer);
}
HB_COMPONENT(Timer);

}  // namespace hb
