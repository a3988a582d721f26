#pragma once
// Where a frame is drawn: a multisampled colour and depth buffer (with multisampling), or a
// picture of its own for the edge smoothing pass to read (with smoothing), ending in a plain
// colour texture that is read back for screenshots and copied to the window.
#include <cstdint>
#include <vector>

namespace hb::engine {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)creates the buffers when the size, sample count or smoothing changed. Multisampling
    // wins over smoothing when both are asked for.
    void ensure(int width, int height, int samples, bool smoothing = false);
    // With smoothing: the drawn scene, to be smoothed into the plain buffer (bound by resolve()).
    bool smoothing() const { return sceneFbo_ != 0; }
    unsigned sceneTexture() const { return sceneColor_; }
    // Binds the buffer to draw the scene into.
    void bindForDrawing() const;
    // Resolves the samples into the plain buffer and leaves it bound for overlays.
    void resolve() const;
    // Binds the plain (resolved) buffer to draw on top of the frame.
    void bindResolved() const;
    // Copies the resolved frame to the window's framebuffer.
    void present(int windowWidth, int windowHeight) const;
    // The resolved frame as RGBA rows, top row first.
    std::vector<std::uint8_t> readPixels() const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void release();

    int width_ = 0, height_ = 0, samples_ = -1;
    bool smoothing_ = false;
    unsigned sceneFbo_ = 0, sceneColor_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace hb::engine
