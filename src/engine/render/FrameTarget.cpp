/*
 * Owns the GL buffers a frame passes through, from drawing to the window. ensure() picks one of
 * three layouts: multisampled buffers, a separate scene picture, or the plain buffer with its own
 * depth. A frame then goes through bindForDrawing(), resolve(), and present() or readPixels(),
 * which both read the plain buffer. With a separate scene, a pass outside this class must fill the
 * plain buffer after resolve() has bound it. The framebuffer names double as flags: a nonzero one
 * tells the other methods which layout is in use.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <epoxy/gl.h>

namespace hb::engine {

// Deletes GL objects, so the context must still be current. The copy program and its vertex array
// are dropped here, not in release(), because they do not depend on the size.
FrameTarget::~FrameTarget() {
    release();
    copy_.reset();
    if (copyVao_) glDeleteVertexArrays(1, &copyVao_);
}

namespace {
// The copy to the window: one triangle over it reading the frame's texel under each pixel. The
// driver's own framebuffer copy builds its shaders on the first frame, which on Mesa's software
// renderer costs more than the rest of that frame's drawing; this program is as small as one can be.
constexpr const char* kCopyVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = (corner + 1.0) * 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
// Writes alpha as 1, so whatever alpha the frame gathered does not reach the window.
constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
out vec4 outColor;
void main() { outColor = vec4(texture(uFrame, vUv).rgb, 1.0); }
)";

}  // namespace

// Frees the buffers of whichever layout exists. Zeroing the names makes a second call harmless and
// keeps bindForDrawing() from choosing a deleted framebuffer.
void FrameTarget::release() {
    if (msFbo_) {
        glDeleteFramebuffers(1, &msFbo_);
        glDeleteRenderbuffers(1, &msColor_);
        glDeleteRenderbuffers(1, &msDepth_);
    }
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteTextures(1, &sceneColor_);
        glDeleteRenderbuffers(1, &sceneDepth_);
    }
    msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
}

// A side of 1920 at 0.75 gives 1440; a side of 1 at 0.25 rounds to 0 and is raised to 1, since a
// picture needs at least one pixel.
int FrameTarget::scaledSide(int side, float scale) {
    if (!(scale > 0.25f)) scale = 0.25f;  // also a NaN
    if (scale > 1.0f) scale = 1.0f;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * scale)));
}

// Cheap to call every frame, as it returns early when nothing changed. After a rebuild the
// contents are undefined and framebuffer 0 is bound, so bindForDrawing() has to follow.
void FrameTarget::ensure(int width, int height, int samples, bool smoothing, float scale) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // One sample is no multisampling, so 1 and below all count as 0 and compare equal later.
    if (samples < 2) samples = 0;
    if (samples > 0) {
        smoothing = false;
        scale = 1.0f;
    }
    // The rounded sizes are compared instead of the scale, so a scale change too small to alter a
    // pixel count rebuilds nothing. samples_ starts at -1, which no request can equal, so the
    // first call does build.
    const int sceneWidth = scaledSide(width, scale), sceneHeight = scaledSide(height, scale);
    if (width == width_ && height == height_ && samples == samples_ && smoothing == smoothing_ &&
        sceneWidth == sceneWidth_ && sceneHeight == sceneHeight_)
        return;
    // Must come before the new names are generated, which would overwrite the old ones and leak
    // them.
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    smoothing_ = smoothing;
    sceneWidth_ = sceneWidth;
    sceneHeight_ = sceneHeight;
    // For example, 1920x1080 without samples or smoothing is separate at scale 0.5 but not at 1.
    const bool separate = samples == 0 && (smoothing || sceneWidth != width || sceneHeight != height);

    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (samples == 0 && !separate) {
        // The scene is drawn straight into the plain buffer, which then needs a depth.
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }

    // Renderbuffers suffice here because the samples are only drawn to and then blitted into the
    // plain texture. Colour and depth need the same sample count for the framebuffer to be
    // complete.
    if (samples > 0) {
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msDepth_);
    }
    if (separate) {
        // The scene draws into its own picture with a depth of its size; the post pass then
        // writes the plain buffer, which needs no depth of its own.
        glGenTextures(1, &sceneColor_);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sceneWidth, sceneHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Filtered reads beside the border would otherwise wrap round and blend in the opposite
        // edge, as repeat is GL's default.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &sceneDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, sceneWidth, sceneHeight);
        glGenFramebuffers(1, &sceneFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// At most one of msFbo_ and sceneFbo_ exists, and without either the scene goes straight to the
// plain buffer. The viewport is the scene's size, which equals the full size except with a reduced
// scale.
void FrameTarget::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : sceneFbo_ ? sceneFbo_ : fbo_);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
}

// Only samples are copied here. With a separate scene the plain buffer is merely bound, still
// holding old or undefined colours until the post pass draws over it.
void FrameTarget::resolve() const {
    if (msFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        // A multisampled source may not be stretched by a blit, so both rectangles have the same
        // size.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void FrameTarget::bindResolved() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

// Stretches the plain buffer to the window if the sizes differ. On the program path the caller's
// GL state is put back, but both paths leave framebuffer 0 bound.
void FrameTarget::present(int windowWidth, int windowHeight) const {
    // Built on the first call, which is why these members are mutable. A failure is remembered so
    // that the build is not tried each frame.
    if (!copy_ && !copyFailed_) {
        auto copy = std::make_unique<Shader>();
        std::string error;
        if (copy->build("window copy", kCopyVertex, kCopyFragment, error)) {
            copy_ = std::move(copy);
            glGenVertexArrays(1, &copyVao_);
        } else {
            copyFailed_ = true;
        }
    }
    if (!copy_) {
        // No program (a driver that cannot build it): the driver's own copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    GLint program = 0, vao = 0, texture = 0, active = 0, viewport[4] = {};
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // The 2D binding belongs to the active unit, so unit 0 is selected before asking what it
    // holds, and after saving which unit was active.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLenum switches[] = {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_STENCIL_TEST};
    bool on[std::size(switches)] = {};
    // Remembers which switches were on and turns off just those; a leftover scissor or depth test
    // could otherwise cut away part of the copy.
    for (std::size_t i = 0; i < std::size(switches); ++i)
        if ((on[i] = glIsEnabled(switches[i]) == GL_TRUE)) glDisable(switches[i]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // uFrame is not set here: a sampler starts at 0 after linking, which is the unit color_ is
    // bound to below.
    copy_->use();
    glBindVertexArray(copyVao_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Put back while unit 0 is still active; after the next line it would land on the caller's
    // unit.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTexture(static_cast<GLenum>(active));
    glBindVertexArray(static_cast<GLuint>(vao));
    glUseProgram(static_cast<GLuint>(program));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    for (std::size_t i = 0; i < std::size(switches); ++i)
        if (on[i]) glEnable(switches[i]);
}

// Reads the plain buffer, so resolve() and any post pass must have run first. It waits for the GPU
// to finish the frame and leaves fbo_ bound for reading.
std::vector<std::uint8_t> FrameTarget::readPixels() const {
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Keeps rows tightly packed to match rowBytes; with an alignment of 8, three pixels would take
    // 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first, so rows are swapped end for end: with height 3, output row
    // 0 comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], rowBytes);
    return topDown;
}

}  // namespace hb::engine
