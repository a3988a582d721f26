#pragma once
// Draws the widgets of the live canvases and the immediate-mode boxes over the 3D frame with
// Dear ImGui's draw lists: plain coloured shapes and DejaVu Sans text, no textures. Widgets are
// drawn as the frame's late hooks left them; the boxes after the immediate-mode hooks.
#include <memory>

#include "engine/render/Renderer.h"

namespace hb::engine {

class WidgetOverlay : public FrameOverlay {
public:
    ~WidgetOverlay() override;
    void begin(int width, int height) override;
    void end() override;
    void releaseGl() override;

private:
    bool start();

    bool ready_ = false;
    bool failed_ = false;
    bool open_ = false;
    void* context_ = nullptr;
};

}  // namespace hb::engine
