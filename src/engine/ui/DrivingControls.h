#pragma once
// The on-screen driving controls of the phone game, drawn over the 3D frame and worked by
// mouse and fingers: the throttle and brake pedals and the handbrake on the right in every
// control mode, and on the left what the mode steers with:
//   Buttons        left and right buttons
//   SteeringWheel  a wheel turned by dragging round it (up to MobileControls' full lock); let
//                  go, it turns back to straight ahead
//   Tilt           a gauge of the tilt, which comes from a game controller's stick, the
//                  steering keys, or the mouse across the window (see SdlInput.h)
// What the player holds is written into MobileControls, which the player's vehicle reads.
//
// The controls show while the player's vehicle is active and can be driven (not on autopilot).
// They belong to the scene's driving canvas (the object tagged "driveCanvas") when there is
// one: they hide with it and fade with its canvas groups, so the game hides them by setting the
// group's alpha to 0. Without one, a scene with a MobileControls component shows them only while
// one is active and switched on. Widgets lie over them and take presses first.
#include <cstdint>
#include <map>

#include "engine/ui/PointerHolds.h"
#include "platform/ui/Rect.h"
#include "engine/ui/TextDrawing.h"

struct ImDrawList;

namespace hb::engine::ui {

class DrivingControls {
public:
    enum class Part { None, Throttle, Brake, Handbrake, Left, Right, Wheel };

    // Whether the controls are on screen in the current world, and how opaque (0 hidden).
    static bool shown();
    static float opacity();
    // The part at frame pixels x, y in a frame of the given size (None when hidden or missed).
    Part partAt(float x, float y, int frameWidth, int frameHeight) const;

    // A pointer went down: it holds the part under it, if any. True when it took the pointer.
    bool press(std::int64_t id, float x, float y, int frameWidth, int frameHeight);
    void move(std::int64_t id, float x, float y, int frameWidth, int frameHeight);
    void release(std::int64_t id);
    // Lets go of what pointers no longer down hold (focus lost: pointers vanish unreleased).
    template <class StillDown>
    void releaseUnless(StillDown stillDown) {
        releaseHoldsUnless(holds_, stillDown);
    }
    // Once a frame after the pointers: writes what is held into MobileControls and lets the
    // wheel turn back when no one holds it.
    void update(float dt);

    void paint(ImDrawList& list, const Fonts& fonts, int frameWidth, int frameHeight) const;

    float wheelAngle() const { return wheelAngle_; }

private:
    struct Hold {
        Part part = Part::None;
        float lastAngle = 0;  // the finger's angle round the wheel's middle, degrees
    };
    bool held(Part part) const;

    std::map<std::int64_t, Hold> holds_;
    float wheelAngle_ = 0;
    bool wrote_ = false;  // MobileControls holds what these controls wrote
};

// The layout of the controls in frame pixels, shared by drawing and pressing.
struct DrivingLayout {
    Rect throttle, brake, handbrake, left, right;
    float wheelX = 0, wheelY = 0, wheelRadius = 0;
    float scale = 1;
    static DrivingLayout of(int frameWidth, int frameHeight);
};

}  // namespace hb::engine::ui
