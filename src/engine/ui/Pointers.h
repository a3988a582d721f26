#pragma once
// The fingers and the mouse pointing at the screen, for the widgets and the on-screen driving
// controls. Each pointer has an id (the mouse is kMouse, fingers their device's ids) and a
// place as fractions of the frame (0..1 from the top-left), so the window's size never matters
// here. Devices and the automation's `tap` and `pointer` commands feed it; the widget input
// reads what went down, moved and came up since its last look.
#include <cstdint>
#include <vector>

namespace hb::engine::pointers {

inline constexpr std::int64_t kMouse = -1;

struct Pointer {
    std::int64_t id = kMouse;
    float u = 0, v = 0;      // where it is now
    bool down = false;       // touching, or the mouse's main button held
    bool pressed = false;    // went down since the last look
    bool released = false;   // came up since the last look (then it is gone)
};

void press(std::int64_t id, float u, float v);
void move(std::int64_t id, float u, float v);
void release(std::int64_t id, float u, float v);
// Lets every pointer go without a release (lost focus, a new test).
void reset();

// The pointers as they stand, with what happened since the last take(); afterwards released
// pointers are gone and the flags are cleared. Only the widget input takes.
std::vector<Pointer> take();
// The pointers as they stand, without clearing anything (drawing a pressed control).
const std::vector<Pointer>& current();

}  // namespace hb::engine::pointers
