/*
 * Measures the time between frames and holds frames to a fixed step. The two uses keep separate
 * time stamps, where a negative value means no call yet.
 */
#include "app/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace hb::app {

FrameClock::FrameClock()
    : FrameClock(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FrameClock::FrameClock(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

float FrameClock::realDelta() {
    const double now = now_();
    const double delta = last_ < 0 ? 1.0 / 60.0 : now - last_;
    last_ = now;
    // A stall of 2 s advances the game by only 0.1 s.
    return static_cast<float>(std::clamp(delta, kShortestFrame, kLongestFrame));
}

void FrameClock::holdTo(double step) {
    double now = now_();
    // With a step of 0.020 s and 0.015 s gone, it sleeps 0.005 s.
    if (held_ >= 0 && now - held_ < step) {
        sleep_(step - (now - held_));
        now = now_();
    }
    // Stores the time really reached, not held_ + step, so lateness is dropped.
    held_ = now;
}

}  // namespace hb::app
