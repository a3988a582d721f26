#pragma once
// Draws the world's widgets and the immediate-mode boxes over the 3D frame with Dear ImGui's
// draw lists, drawn by WidgetBatches (one upload a frame, few draw calls), in DejaVu Sans, at the canvas layout fitted to the frame (see
// CanvasLayout.h). Works in the window and off-screen alike, so screenshots show the screens.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/WidgetTree.h"

struct ImGuiContext;

namespace hb::engine::ui {

class SpritePictures;
class WidgetBatches;

class WidgetOverlay : public FrameOverlay {
public:
    WidgetOverlay();
    ~WidgetOverlay() override;

    // Draws the fonts' glyphs on a thread of its own, to be ready by the first frame.
    void prepare() override;
    void begin(int width, int height) override;
    void end() override;
    bool coversFrame() override;
    bool coveredLastFrame() const override { return covered_; }
    void releaseGl() override;

    // Whether a placed widget is drawn as an opaque plain rectangle over the whole frame.
    static bool hidesFrame(const PlacedWidget& w, int width, int height);

private:
    void createContext();
    bool ensureBackend();

    ImGuiContext* context_ = nullptr;
    bool backend_ = false, failed_ = false;
    int width_ = 0, height_ = 0;
    bool covered_ = false;                // the last end() drew an opaque cover over the frame
    std::vector<PlacedWidget> placed_;    // placed by coversFrame() for the end() right after it
    bool placedReady_ = false;
    struct FontSet;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SpritePictures> pictures_;  // the sprites' pictures, made in this context
    std::unique_ptr<WidgetBatches> batches_;    // draws the lists: one upload, few draw calls
};

}  // namespace hb::engine::ui
