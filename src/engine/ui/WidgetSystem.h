#pragma once
// The widgets' part in the frame: their drawing over the 3D frame (as an overlay of the
// Renderer) and, while a window is open, the player's pointer on them, handled after the
// routines so the frame's late hooks already see what a click changed.
#include "engine/World.h"
#include "engine/ui/WidgetPointer.h"

namespace hb::engine {

class WidgetSystem : public WorldSystem {
public:
    void afterRoutines() override;

private:
    WidgetPointer pointer_;
    bool mouseWasHeld_ = false;
};

// Gives the current world its widget drawing and pointer, once. Canvases call it when they
// are made, which is while a scene is built.
void ensureWidgetSystem();

}  // namespace hb::engine
