#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include <epoxy/gl.h>

#include "engine/FrameBreakdown.h"
#include "engine/render/EdgeSmoothing.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MirrorViews.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/WidgetOverlay.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "platform/Render.h"

namespace hb::engine {

Renderer::Renderer() : quality_(&qualityProfile(Quality::level())) {
    addOverlay(std::make_shared<ui::WidgetOverlay>());
}

Renderer::~Renderer() {
    // GL objects go before the context that holds them.
    if (offscreen_) offscreen_->makeCurrent();
    releaseGl();
    overlays_.clear();
    offscreen_.reset();
}

void Renderer::releaseGl() {
    for (auto& overlay : overlays_) overlay->releaseGl();
    drawer_.reset();
    mirrors_.reset();
    smoothing_.reset();
    fixed_.reset();
    merged_.reset();
    meshes_.reset();
    target_.reset();
    glReady_ = frameDrawn_ = overlaysOpen_ = frameShown_ = false;
    probe_.reset();  // what it measured was this context's drawing
    mode_ = Mode::Idle;
}

bool Renderer::initGl() {
    if (glReady_) return true;
    if (glFailed_) return false;
    std::string error;
    drawer_ = std::make_unique<SceneDrawer>();
    if (!drawer_->init(error)) {
        Log::error("cannot draw: " + error);
        glFailed_ = true;
        drawer_.reset();
        return false;
    }
    smoothing_ = std::make_unique<EdgeSmoothing>();
    if (!smoothing_->init(error)) {
        Log::error("cannot draw: " + error);
        glFailed_ = true;
        drawer_.reset();
        smoothing_.reset();
        return false;
    }
    meshes_ = std::make_unique<MeshLibrary>();
    fixed_ = std::make_unique<FixedCasters>();
    merged_ = std::make_unique<MergedScenery>();
    target_ = std::make_unique<FrameTarget>();
    mirrors_ = std::make_unique<MirrorViews>();
    glReady_ = true;
    applyQuality(Quality::level());
    return true;
}

bool Renderer::startOffscreen(int width, int height) {
    if (!offscreen_) {
        offscreen_ = std::make_unique<OffscreenContext>();
        std::string error;
        if (!offscreen_->create(error)) {
            Log::error("off-screen drawing unavailable: " + error);
            offscreen_.reset();
            glFailed_ = true;
            return false;
        }
    }
    resize(width, height);
    if (!initGl()) return false;
    mode_ = Mode::Offscreen;
    return true;
}

bool Renderer::startInWindow(int width, int height) {
    resize(width, height);
    if (!initGl()) return false;
    mode_ = Mode::Window;
    return true;
}

void Renderer::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    Camera::setAspect(static_cast<float>(width_) / static_cast<float>(height_));
}

bool Renderer::ensureOnDemand() {
    if (glReady_) return true;
    if (glFailed_) return false;
    // Drawing on demand only: the context is opened but frames are not drawn every frame.
    if (!startOffscreen(width_, height_)) return false;
    mode_ = Mode::Idle;
    return true;
}

void Renderer::finish() {
    if (glReady_) glFinish();
}

void finishWhenTiming() {
    if (frameBreakdown().enabled) glFinish();
}

void Renderer::applyQuality(int level) {
    quality_ = &qualityProfile(level);
}

void Renderer::afterSceneLoaded() {
    applyQuality(Quality::level());
    if (probe_) probe_->sceneQuality = quality_;
    // A new scene's still scenery is merged afresh (its renderers may sit where the last one's did).
    if (merged_) {
        if (offscreen_) offscreen_->makeCurrent();
        merged_ = std::make_unique<MergedScenery>();
    }
}

void Renderer::drawFrame(bool mayDefer) {
    finishOverlays();
    if (offscreen_) offscreen_->makeCurrent();
    // A frame whose widgets hide the world (a menu's full-screen panel) needs no world behind
    // them: where the last frame was so covered, and for the very first picture, the world waits
    // until the widgets are placed and is drawn then only if something of it shows.
    bool covered = false;
    for (auto& overlay : overlays_) covered = covered || overlay->coveredLastFrame();
    worldDeferred_ = mayDefer && mode_ == Mode::Window && (covered || !frameShown_);
    if (!worldDeferred_) drawWorld();
    BreakdownTimer widgets(FrameBreakdown::Widgets);
    for (auto& overlay : overlays_) overlay->begin(width_, height_);
    overlaysOpen_ = true;
    frameDrawn_ = true;
}

void Renderer::drawWorld() {
    BreakdownTimer gather(FrameBreakdown::Gather);
    target_->ensure(width_, height_, quality_->msaa, quality_->smoothEdges, quality_->renderScale);
    target_->bindForDrawing();
    // The frame's own view first: it brings the merged still scenery up to date, and the
    // mirrors, drawn next, see the same scenery.
    MergedScenery* merged = mergeStill_ ? merged_.get() : nullptr;
    FrameScene scene = gatherScene(*meshes_, *quality_, Camera::aspect(), &stats_, fixed_.get(), {merged, true});
    gather.stop();
    mirrors_->draw(*meshes_, *quality_, Quality::level(), {merged, false});
    if (scene.solidBackground && scene.opaque.empty() && scene.transparent.empty() && scene.puffs.empty()) {
        // Nothing in 3D (a menu's plain background): the frame is its background colour,
        // cleared straight into the window-sized picture with no scene and no post pass.
        BreakdownTimer main(FrameBreakdown::Main);
        target_->bindResolved();
        glClearColor(scene.background.r, scene.background.g, scene.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        finishWhenTiming();
    } else {
        drawer_->draw(scene, *quality_, target_->sceneWidth(), target_->sceneHeight());
        {
            BreakdownTimer post(FrameBreakdown::Post);
            target_->resolve();
            if (target_->separateScene())
                smoothing_->apply(target_->sceneTexture(), target_->sceneWidth(), target_->sceneHeight(), width_, height_,
                                  target_->smoothing());
            finishWhenTiming();
        }
    }
    meshes_->forgetUnused();
}

// A frame drawn on demand gets the immediate-mode pass the frame loop gives drawn frames.
void Renderer::runImmediateHooks() {
    if (World* world = World::currentOrNull()) world->runHook(World::Hook::OnGUI);
}

void Renderer::finishOverlays() {
    if (!overlaysOpen_) return;
    overlaysOpen_ = false;
    if (worldDeferred_) {
        worldDeferred_ = false;
        bool covered = false;
        for (auto& overlay : overlays_) covered = covered || overlay->coversFrame();
        if (!covered) drawWorld();
        else target_->ensure(width_, height_, quality_->msaa, quality_->smoothEdges, quality_->renderScale);
    }
    BreakdownTimer widgets(FrameBreakdown::Widgets);
    target_->bindResolved();  // overlays draw over the resolved 3D picture
    for (auto& overlay : overlays_) overlay->end();
    finishWhenTiming();
}

int Renderer::mainDraws() const { return drawer_ ? drawer_->mainDraws() : 0; }

void Renderer::setMergeStill(bool on) {
    mergeStill_ = on;
    // Started again from nothing when switched back on, as after loading a scene.
    if (merged_) {
        if (offscreen_) offscreen_->makeCurrent();
        merged_ = std::make_unique<MergedScenery>();
    }
}

bool Renderer::draw() {
    if (mode_ == Mode::Idle || !glReady_) return false;
    if (probe_ && frameShown_) drawMeasuredFrame();
    else drawFrame();
    return true;
}

void Renderer::measureShownFrames(float tooSlowMs, std::function<void(const std::vector<float>&)> done) {
    if (mode_ != Mode::Window || !glReady_) {
        done({});
        return;
    }
    if (probe_) return;
    probe_ = std::make_unique<FrameProbe>();
    probe_->tooSlowMs = tooSlowMs;
    probe_->sceneQuality = quality_;
    probe_->done = std::move(done);
}

// One shown frame drawn at the level being measured; the frame before it has been waited for,
// so the time is this frame's alone.
void Renderer::drawMeasuredFrame() {
    FrameProbe& p = *probe_;
    applyQuality(p.level);
    if (p.frame < 0) {
        drawFrame(false);
        ++p.frame;
        return;
    }
    finishOverlays();
    finish();
    const auto start = std::chrono::steady_clock::now();
    drawFrame(false);  // what is measured is the world's cost: drawn even under a cover
    finish();
    p.frames[static_cast<std::size_t>(p.frame)] =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (++p.frame < FrameProbe::kTimedFrames) return;
    // The middle frame: one frame held up by another program on the machine does not count.
    std::nth_element(p.frames.begin(), p.frames.begin() + FrameProbe::kTimedFrames / 2, p.frames.end());
    p.ms.push_back(p.frames[FrameProbe::kTimedFrames / 2]);
    p.frame = -1;
    ++p.level;
    if (p.ms.back() <= p.tooSlowMs && p.level < qualityLevelCount()) return;
    // The next frames go back to the level the scene was opened with.
    std::unique_ptr<FrameProbe> finished = std::move(probe_);
    quality_ = finished->sceneQuality;
    finished->done(finished->ms);
}

void Renderer::present() {
    if (!glReady_ || !frameDrawn_) return;
    finishOverlays();
    if (mode_ == Mode::Window) {
        frameShown_ = true;
        BreakdownTimer post(FrameBreakdown::Post);
        target_->present(width_, height_);
        finishWhenTiming();
    }
}

Image Renderer::capture() {
    Image image;
    if (!ensureOnDemand()) return image;
    if (mode_ == Mode::Idle || !frameDrawn_) {
        drawFrame();
        runImmediateHooks();
    }
    finishOverlays();
    image.width = target_->width();
    image.height = target_->height();
    image.rgba = target_->readPixels();
    return image;
}

bool Renderer::screenshot(const std::string& path) {
    Image image = capture();
    if (image.rgba.empty()) {
        Log::error("screenshot " + path + ": no drawing available");
        return false;
    }
    std::string error;
    if (!writePng(path, image, error)) {
        Log::error("screenshot " + path + ": " + error);
        return false;
    }
    Log::info("screenshot saved to " + path);
    return true;
}

}  // namespace hb::engine
