// The on-screen driving controls worked by fingers: pedals and buttons held while touched, the
// wheel turned by dragging round its rim and turning back when let go, everything let go when
// the game hides the controls, and widgets over them taking the press.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrivingControls.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/WidgetInput.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/WorldFixture.h"

namespace hb {
namespace {

namespace pointers = engine::pointers;
using engine::ui::DrivingLayout;

// Fingers are fed to the pointer layer in fractions of the frame, a frame is run, and the static
// MobileControls state is read back to see what the driving controls made of them. SetUp gives the
// world a player vehicle and picks the buttons mode, and a test that needs the wheel switches mode
// itself. The touch and lift helpers each end with a frame, so flags can be read straight after
// them.
class DrivingByFinger : public test::WorldFixture {
protected:
    // Has to be the same size as the fixture's drawing, and as the divisors in u and v, or the
    // touches would miss the controls.
    DrivingLayout layout = DrivingLayout::of(1280, 720);

    DrivingByFinger() : WorldFixture({.drawWidth = 1280, .drawHeight = 720}) {}
    void SetUp() override {
        GameObject& truck = world.create("Truck");
        VehicleSettings::setActivePlayerVehicle(&truck.addComponent<VehicleController>());
        VehicleSettings::setControlMode(MobileControlMode::Buttons);
        frames(1);
    }
    static float u(float x) { return x / 1280; }
    static float v(float y) { return y / 720; }
    static float midX(const Rect& r) { return r.x + r.width / 2; }
    static float midY(const Rect& r) { return r.y + r.height / 2; }
    void touch(int finger, const Rect& r) {
        pointers::press(finger, u(midX(r)), v(midY(r)));
        frames(1);
    }
    void lift(int finger) {
        // Let go where the finger now is, so that lifting does not also drag. A finger that is not
        // down releases nothing, but the frame still runs.
        for (const auto& p : pointers::current())
            if (p.id == finger) pointers::release(finger, p.u, p.v);
        frames(1);
    }
};

TEST_F(DrivingByFinger, PedalsAndButtonsAreHeldWhileTouched) {
    struct Case {
        const Rect* where;
        bool* held;
    };
    // The held flags are static members, so the table can point straight at them.
    const Case cases[] = {{&layout.throttle, &MobileControls::throttleHeld},
                          {&layout.brake, &MobileControls::brakeHeld},
                          {&layout.handbrake, &MobileControls::handbrakeHeld},
                          {&layout.left, &MobileControls::leftHeld},
                          {&layout.right, &MobileControls::rightHeld}};
    for (const Case& c : cases) {
        touch(3, *c.where);
        EXPECT_TRUE(*c.held);
        lift(3);
        EXPECT_FALSE(*c.held);
    }
    // Two fingers at once: steering while on the throttle.
    touch(1, layout.throttle);
    touch(2, layout.right);
    EXPECT_TRUE(MobileControls::throttleHeld && MobileControls::rightHeld);
    // Only the right button is held, so steering is at its full positive end.
    EXPECT_FLOAT_EQ(MobileControls::steer(MobileControlMode::Buttons), 1);
    lift(2);
    EXPECT_TRUE(MobileControls::throttleHeld);
    EXPECT_FALSE(MobileControls::rightHeld);
}

TEST_F(DrivingByFinger, WheelTurnsWithTheFingerAndBack) {
    VehicleSettings::setControlMode(MobileControlMode::SteeringWheel);
    // A little inside the rim, so that the touch lands on the wheel.
    const float cx = layout.wheelX, cy = layout.wheelY, r = layout.wheelRadius * 0.9f;
    pointers::press(1, u(cx), v(cy - r));  // the top of the rim
    frames(1);
    pointers::move(1, u(cx + r), v(cy));  // a quarter turn to the right
    frames(1);
    EXPECT_NEAR(MobileControls::steeringWheelAngle, 90, 0.5f);
    // Each move is a quarter turn with a frame after it; a jump of half a turn or more would not
    // tell which way the finger went.
    pointers::move(1, u(cx), v(cy + r));  // on round: past the lock it stops
    frames(1);
    pointers::move(1, u(cx - r), v(cy));
    frames(1);
    // The finger has gone 270 degrees round from the top by now, but the angle ends at the lock.
    EXPECT_NEAR(MobileControls::steeringWheelAngle, MobileControls::steeringWheelLock, 0.5f);
    EXPECT_FLOAT_EQ(MobileControls::steer(MobileControlMode::SteeringWheel), 1);
    lift(1);
    // The wheel has these sixty frames to come all the way back to zero, not just near it.
    frames(60);
    EXPECT_FLOAT_EQ(MobileControls::steeringWheelAngle, 0);
}

TEST_F(DrivingByFinger, HiddenControlsLetGoAndTakeNothing) {
    GameObject& panel = world.create("Controls");
    panel.addComponent<MobileControls>();
    touch(1, layout.throttle);
    // Without this the later check would pass even if the pedal had never been pressed.
    ASSERT_TRUE(MobileControls::throttleHeld);
    panel.setActive(false);  // the game hides the controls
    frames(1);
    // Finger 1 is still down here: hiding the controls is what lets the pedal go.
    EXPECT_FALSE(MobileControls::throttleHeld);
    lift(1);
    touch(2, layout.brake);
    EXPECT_FALSE(MobileControls::brakeHeld);
    EXPECT_FALSE(engine::ui::DrivingControls::shown());
}

// The levels' driving canvas: the game hides the controls by fading its group out.
TEST_F(DrivingByFinger, ControlsFollowTheDrivingCanvas) {
    GameObject& canvas = world.create("DriveCanvas");
    canvas.tag = "driveCanvas";
    auto& group = canvas.addComponent<CanvasGroup>();
    touch(1, layout.throttle);
    EXPECT_TRUE(MobileControls::throttleHeld);
    group.alpha = 0;  // a panel takes the screen
    frames(1);
    EXPECT_FALSE(MobileControls::throttleHeld);
    lift(1);
    touch(2, layout.throttle);
    EXPECT_FALSE(MobileControls::throttleHeld);
    // Lifted before the group comes back, so the last check rests on a fresh press and not on a
    // finger already resting there.
    lift(2);
    group.alpha = 1;
    touch(3, layout.throttle);
    EXPECT_TRUE(MobileControls::throttleHeld);
}

TEST_F(DrivingByFinger, WidgetOverThePedalTakesThePress) {
    GameObject& canvas = world.create("HUD");
    canvas.addComponent<Canvas>();
    GameObject& pause = world.create("Pause", &canvas);
    auto& rt = pause.addComponent<RectTransform>();
    // Anchored and pivoted at the lower right, the button covers the 400 by 400 corner in which
    // the throttle lies.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};
    rt.sizeDelta = {400, 400};
    auto& button = pause.addComponent<Button>();
    // A frame with the button in place before the finger comes down.
    frames(1);
    touch(1, layout.throttle);
    lift(1);
    EXPECT_FALSE(MobileControls::throttleHeld);
    EXPECT_EQ(button.pressCount(), 1);
}

}  // namespace
}  // namespace hb
