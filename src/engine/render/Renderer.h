#pragma once
// The 3D drawing of the world. Get it with World::current().system<Renderer>().
//
// It does nothing until it is given somewhere to draw:
//   startInWindow(w, h)    the window's GL context is current; every frame is drawn and shown
//                          by present() (the desktop loop calls it after each frame)
//   startOffscreen(w, h)   every frame is drawn into an off-screen picture (watching a headless
//                          run, benchmarks)
// Without either, screenshot() still works: it opens an off-screen context on first use and
// draws the scene as it stands, so headless scripts pay for drawing only when they ask for a
// picture. The quality level is applied when a scene has loaded (and when drawing starts).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/Png.h"
#include "engine/render/QualityProfile.h"
#include "engine/render/SceneGather.h"

namespace hb::engine {

class EdgeSmoothing;
class FrameTarget;
class MeshLibrary;
class MirrorViews;
class OffscreenContext;
class SceneDrawer;

// Something drawn over the 3D frame: the widgets and the immediate-mode box. begin() runs right
// after the 3D frame (before the immediate-mode hooks), end() when the frame is finished.
class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;
    // Drawing is about to start (the window is opening): work that needs no GL may begin now,
    // so that it is done by the first frame.
    virtual void prepare() {}
    virtual void begin(int width, int height) = 0;
    virtual void end() = 0;
    // Between begin() and end(): whether what end() is about to draw hides the whole frame
    // under opaque pictures (a menu's full-screen panel), so the world behind need not be drawn.
    virtual bool coversFrame() { return false; }
    // Whether the last end() drew such a cover.
    virtual bool coveredLastFrame() const { return false; }
    // The GL context is about to go: free what was made in it.
    virtual void releaseGl() {}
};

// Waits for the graphics card when the frame breakdown is being taken, so the part just queued
// is charged to itself (see FrameBreakdown.h).
void finishWhenTiming();

class Renderer : public WorldSystem {
public:
    Renderer();
    ~Renderer() override;

    enum class Mode { Idle, Offscreen, Window };

    // False with a log line when no OpenGL 3.3 context can be had.
    bool startOffscreen(int width, int height);
    bool startInWindow(int width, int height);
    // The drawable size changed (window resized).
    void resize(int width, int height);
    Mode mode() const { return mode_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // WorldSystem: draws the frame when started; runs the overlays' begin.
    bool draw() override;
    void afterSceneLoaded() override;

    // Finishes the frame (overlays' end) and, in a window, copies it to the window's back buffer.
    void present();
    // Saves the last frame as PNG (drawing one first when none was drawn); false with a log line.
    bool screenshot(const std::string& path);
    // The last frame's pixels (drawing one first when none was drawn); empty without GL.
    Image capture();

    // Frees every GL object while the context that holds them is still current (the window
    // closes); drawing can be started again afterwards.
    void releaseGl();

    // Waits until the graphics card has finished every frame asked for (benchmarks).
    void finish();

    void applyQuality(int level);
    // Times the frames the player sees from the second one on, the first few at each quality
    // level from Low up (the first frame of a level untimed: its shadow map and frame target
    // are made then), and hands the middle time of each level's timed frames to `done` once
    // the list is complete (a level past `tooSlowMs` ends it). So a fresh save's measurement
    // costs the first picture nothing and no frame more than drawing it at that level.
    // Empty at once where frames are not shown in a window; while one measurement runs, a
    // second one asked for is dropped.
    void measureShownFrames(float tooSlowMs, std::function<void(const std::vector<float>&)> done);
    bool measuringShownFrames() const { return probe_ != nullptr; }
    const QualityProfile& quality() const { return *quality_; }
    const GatherStats& stats() const { return stats_; }
    // Draw calls of the last frame's main pass (0 before the first frame).
    int mainDraws() const;
    // Whether still scenery is drawn as merged meshes (on unless a test or benchmark compares).
    void setMergeStill(bool on);
    // The still scenery's merged meshes; null before drawing starts.
    const MergedScenery* mergedScenery() const { return merged_.get(); }
    // The rear-view mirrors' pictures of the last frame; null before drawing starts.
    const MirrorViews* mirrors() const { return mirrors_.get(); }
    void addOverlay(std::shared_ptr<FrameOverlay> overlay) { overlays_.push_back(std::move(overlay)); }
    // Lets the overlays start what they can before drawing starts (see FrameOverlay::prepare).
    void prepareOverlays() {
        for (auto& overlay : overlays_) overlay->prepare();
    }

private:
    bool initGl();
    bool ensureOnDemand();
    // `mayDefer`: in the window, the world may wait for the widgets' end and be left out when
    // they cover the frame (the first frame, and after frames that were covered).
    void drawFrame(bool mayDefer = true);
    void drawWorld();
    void drawMeasuredFrame();
    void finishOverlays();
    void runImmediateHooks();

    Mode mode_ = Mode::Idle;
    int width_ = 1280, height_ = 720;
    bool glReady_ = false, glFailed_ = false;
    bool frameDrawn_ = false, overlaysOpen_ = false;
    bool frameShown_ = false;  // a frame went to the window: measuring may start
    bool worldDeferred_ = false;  // this frame's world waits for the widgets (finishOverlays)
    struct FrameProbe {
        static constexpr int kTimedFrames = 5;
        float tooSlowMs = 0;
        const QualityProfile* sceneQuality = nullptr;  // drawn again once measured
        std::function<void(const std::vector<float>&)> done;
        int level = 0;
        int frame = -1;  // -1: the level's untimed first frame
        std::array<float, kTimedFrames> frames{};
        std::vector<float> ms;
    };
    std::unique_ptr<FrameProbe> probe_;
    const QualityProfile* quality_;
    GatherStats stats_;
    std::unique_ptr<OffscreenContext> offscreen_;
    std::unique_ptr<FrameTarget> target_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<FixedCasters> fixed_;  // what stands still, for the shadow map's fixed layer
    std::unique_ptr<MergedScenery> merged_;  // what stands still, drawn as merged meshes
    bool mergeStill_ = true;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<EdgeSmoothing> smoothing_;
    std::unique_ptr<MirrorViews> mirrors_;
    std::vector<std::shared_ptr<FrameOverlay>> overlays_;
};

}  // namespace hb::engine
