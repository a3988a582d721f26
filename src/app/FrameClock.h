#pragma once
// Keeps the game in a window on real time. Played freely, each frame advances by the time the
// last one really took, so the game runs at its true speed whether the display paces frames
// (vsync) or not; a stall (a dragged window, a debugger) is not caught up in one leap. A script
// in the window keeps its fixed frame rate for repeatable runs, and each frame is held to its
// share of real time so that a tester can watch it at the game's speed.
#include <functional>

namespace hb::app {

class FrameClock {
public:
    static constexpr double kLongestFrame = 0.1;   // seconds one frame may advance the game
    static constexpr double kShortestFrame = 1e-4;  // a clock that stood still still moves on

    using Now = std::function<double()>;           // seconds on a steady clock
    using Sleep = std::function<void(double)>;     // sleeps about that many seconds

    FrameClock();  // the machine's steady clock
    FrameClock(Now now, Sleep sleep);

    // Seconds since the previous call (the first call answers a 60th of a second).
    float realDelta();
    // Waits until `step` seconds have passed since the previous hold; a frame that already took
    // longer is not waited for, and the late time is not made up by later frames.
    void holdTo(double step);

private:
    Now now_;
    Sleep sleep_;
    double last_ = -1;
    double held_ = -1;
};

}  // namespace hb::app
