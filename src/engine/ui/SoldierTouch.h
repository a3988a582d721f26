#pragma once
// The soldier's on-screen stick and look area, drawn over the 3D frame and worked by mouse and
// fingers while the game shows them (TouchStick::shown). A press on the stick's pad at the
// bottom left holds the stick: pushed up walks forward, sideways turns; let go, it springs back.
// A press anywhere else that no widget takes is a look drag: the distance slid turns the view.
#include <cstdint>
#include <map>

#include "engine/ui/PointerHolds.h"

struct ImDrawList;

namespace hb::engine::ui {

class SoldierTouch {
public:
    static bool shown();
    // Whether frame pixels x, y lie on the stick's pad.
    static bool onStick(float x, float y, int frameWidth, int frameHeight);

    bool press(std::int64_t id, float x, float y, int frameWidth, int frameHeight);
    void move(std::int64_t id, float x, float y, int frameWidth, int frameHeight);
    void release(std::int64_t id);
    template <class StillDown>
    void releaseUnless(StillDown stillDown) {
        releaseHoldsUnless(holds_, stillDown);
    }
    // Once a frame after the pointers: writes the stick into TouchStick.
    void update();
    void paint(ImDrawList& list, int frameWidth, int frameHeight) const;

private:
    struct Hold {
        bool stick = false;
        float x = 0, y = 0;  // where the pointer was last
    };
    std::map<std::int64_t, Hold> holds_;
    float knobX_ = 0, knobY_ = 0;  // -1..1, y downward as on screen
};

}  // namespace hb::engine::ui
