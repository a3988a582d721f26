/*
 * Keeps one shared state between the screen, which writes stick and drag, and the game, which
 * reads them; a world reset clears it.
 */
#include "platform/TouchStick.h"

#include "platform/WorldResets.h"

namespace hb::TouchStick {

namespace {
struct State {
    bool shown = false;
    Vec2 stick{0, 0};
    Vec2 look{0, 0};
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void setShown(bool on) {
    st().shown = on;
    // Otherwise stick() would still report the last push after hiding.
    if (!on) st().stick = {0, 0};
}
bool shown() { return st().shown; }
Vec2 stick() { return st().stick; }
Vec2 takeLook() {
    // Drags add up until taken, so a second take reads zero.
    const Vec2 v = st().look;
    st().look = {0, 0};
    return v;
}
void setStick(Vec2 v) { st().stick = v; }
void addLook(Vec2 pixels) { st().look += pixels; }
void reset() { st() = State{}; }
HB_WORLD_RESET("touch stick", &reset);

}  // namespace hb::TouchStick
