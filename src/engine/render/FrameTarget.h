#pragma once
// Where a frame is drawn: a multisampled colour and depth buffer (with multisampling), or a
// picture of its own for the post pass to read (with smoothing or a reduced drawing scale),
// ending in a plain colour texture of the window's size that is read back for screenshots and
// copied to the window.
//
// With a drawing scale below 1 the 3D picture has fewer pixels than the window: every pixel the
// world costs is paid that many fewer times, and the post pass scales the picture up while it
// smooths its edges. The widgets are drawn afterwards on the window-sized picture, so their
// text stays sharp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Shader.h"

namespace hb::engine {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)creates the buffers when the size, sample count, smoothing or scale changed.
    // Multisampling wins over smoothing and scaling when both are asked for. `scale` is the
    // 3D picture's side over the window's (clamped into 0.25..1).
    void ensure(int width, int height, int samples, bool smoothing = false, float scale = 1.0f);
    // The 3D picture is drawn apart and needs the post pass to reach the plain buffer (bound by
    // resolve()): to smooth it, to scale it up, or both.
    bool separateScene() const { return sceneFbo_ != 0; }
    bool smoothing() const { return smoothing_ && sceneFbo_ != 0; }
    unsigned sceneTexture() const { return sceneColor_; }
    // Binds the buffer to draw the scene into, with its viewport.
    void bindForDrawing() const;
    // Resolves the samples into the plain buffer and leaves it bound for overlays.
    void resolve() const;
    // Binds the plain (resolved) buffer to draw on top of the frame.
    void bindResolved() const;
    // Copies the resolved frame to the window's framebuffer.
    void present(int windowWidth, int windowHeight) const;
    // The resolved frame as RGBA rows, top row first.
    std::vector<std::uint8_t> readPixels() const;

    // The window-sized picture.
    int width() const { return width_; }
    int height() const { return height_; }
    // The 3D picture: the window's size, or less with a drawing scale below 1.
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    int samples() const { return samples_; }

    // The 3D picture's side for a window side and drawing scale (at least one pixel).
    static int scaledSide(int side, float scale);

private:
    void release();

    int width_ = 0, height_ = 0, samples_ = -1;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    bool smoothing_ = false;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    // The copy to the window, made on the first copy and kept across sizes.
    mutable std::unique_ptr<Shader> copy_;
    mutable unsigned copyVao_ = 0;
    mutable bool copyFailed_ = false;
};

}  // namespace hb::engine
