#pragma once
// Presses on the widgets by mouse and touch. Every frame it looks at the pointers: a pointer
// that goes down on a usable widget holds it; a button is pressed (Button::press()) when the
// pointer that held it comes up over it again, as a click or a tap. The topmost picture or
// label under a pointer takes it: a panel over a button shields the button, and a label on a
// button passes the press to its button. Fully faded widgets take nothing. Sliders and scroll
// bars follow the pointer that holds them; a drop-down opens on a press and picks the row a
// press lands on.
#include <cstdint>
#include <map>

#include "engine/World.h"
#include "engine/ui/DrivingControls.h"
#include "engine/ui/SoldierTouch.h"
#include "engine/ui/WidgetTree.h"

namespace hb::engine {

class WidgetInput : public WorldSystem {
public:
    WidgetInput();
    ~WidgetInput() override;

    void afterLateUpdate() override;

    // A pointer holds this widget now (drawn pressed).
    bool isHeld(const GameObject& object) const;
    // The frame size the pointers' fractions are measured in (the renderer's).
    static void frameSize(int& width, int& height);

    // The widget a pointer at frame pixels x, y would take, or nullptr; `caught` tells whether
    // any picture or label lies there (then nothing below it is reached).
    static GameObject* widgetAt(const std::vector<ui::PlacedWidget>& placed, float x, float y,
                                bool* caught = nullptr);

    // The on-screen driving controls, under the widgets: pointers no widget caught reach them.
    ui::DrivingControls& driving() { return driving_; }
    const ui::DrivingControls& driving() const { return driving_; }
    // The soldier's stick and look area, likewise under the widgets.
    const ui::SoldierTouch& soldier() const { return soldier_; }

private:
    bool pressOpenLists(const std::vector<ui::PlacedWidget>& placed, std::int64_t id, float x, float y,
                        float frameHeight);

    struct Hold {
        Ref<GameObject> object;
        int row = -1;  // a row of the object's open drop-down list
    };
    std::map<std::int64_t, Hold> held_;
    ui::DrivingControls driving_;
    ui::SoldierTouch soldier_;
};

}  // namespace hb::engine
