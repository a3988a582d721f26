#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GpuMesh.h"

namespace hb::engine {

namespace {

// The fixed layer's size at most, in texels (two bytes each): the whole of a level at High.
constexpr long kLayerArea = 32l * 1024 * 1024;
// Room in depth for what moves above and below the fixed casters (a coach on a ramp).
constexpr float kDepthMargin = 30;

float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

void makeDepthTarget(int width, int height, unsigned& fbo, unsigned& depth) {
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void freeDepthTarget(unsigned& fbo, unsigned& depth) {
    if (!fbo) return;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &depth);
    fbo = depth = 0;
}

// State shared by the map and its fixed layer while casters are drawn.
void startCasters(bool clear = true) {
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin planes and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
}

bool canCopyImages() {
    static const bool can = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
    return can;
}

}  // namespace

ShadowMap::~ShadowMap() { ensure(0); }

void ShadowMap::ensure(int resolution) {
    if (resolution == resolution_) return;
    freeDepthTarget(fbo_, depth_);
    freeLayer();
    onLayer_ = false;
    held_ = Held{};
    resolution_ = resolution;
    if (resolution <= 0) return;
    makeDepthTarget(resolution, resolution, fbo_, depth_);
}

ShadowMap::SunView ShadowMap::sunView(const Vec3& towardSun) {
    SunView sun;
    sun.toward = glm::normalize(towardSun);
    const Vec3 up = std::abs(sun.toward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    sun.view = glm::lookAt(Vec3(0), -sun.toward, up);
    return sun;
}

float ShadowMap::texel() const { return resolution_ > 0 ? 2 * extent_ / static_cast<float>(resolution_) : 1; }

void ShadowMap::aim(const Vec3& focus, const Vec3& towardSun, float extent) {
    const SunView sun = sunView(towardSun);
    towardSun_ = sun.toward;
    extent_ = extent;
    const float t = texel();
    const long side = std::max(resolution_, 1);
    // Snap the focus to the texel grid in the sun's view. Over a fixed layer the square moves in
    // steps of a sixteenth of its side, so that most frames it stays where it was and only what
    // moved needs redrawing (see begin()).
    const Vec4 f = sun.view * Vec4(focus, 1);
    const double step = layer_.valid ? static_cast<double>(std::max<long>(side / 16, 1)) : 1.0;
    auto snap = [&](float along) {
        const double first = std::floor(along / t) - static_cast<double>(side / 2);
        return static_cast<long>(std::floor(first / step + (step > 1 ? 0.5 : 0.0)) * step);
    };
    left_ = snap(f.x);
    bottom_ = snap(f.y);
    // A layer holding every fixed caster serves any square: beyond it nothing fixed casts.
    const bool inside = left_ >= layer_.left && left_ + side <= layer_.left + layer_.width &&
                        bottom_ >= layer_.bottom && bottom_ + side <= layer_.bottom + layer_.height;
    onLayer_ = layer_.valid && layer_.texel == t && glm::length(layer_.towardSun - sun.toward) < 1e-6f &&
               (layer_.whole || inside);
    const float depthRange = extent * 4;
    const float zNear = onLayer_ ? layer_.zNear : -f.z - depthRange;
    const float zFar = onLayer_ ? layer_.zFar : -f.z + depthRange;
    const float x0 = static_cast<float>(left_) * t, y0 = static_cast<float>(bottom_) * t;
    const float size = static_cast<float>(side) * t;
    viewProjection_ = glm::ortho(x0, x0 + size, y0, y0 + size, zNear, zFar) * sun.view;
}

bool ShadowMap::fixedLayerReady(std::uint64_t version) const {
    return onLayer_ && layer_.version == version;
}

bool ShadowMap::beginFixedLayer(const std::vector<DrawItem>& casters, std::uint64_t version, int maxTexels) {
    if (resolution_ <= 0 || casters.empty()) return false;
    const SunView sun = sunView(towardSun_);
    const float t = texel();
    // The fixed casters' bounds in the sun's view: x, y across, d = depth away from the sun.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, minD = 1e30f, maxD = -1e30f;
    for (const DrawItem& item : casters) {
        if (!item.mesh) continue;
        const Vec4 c = sun.view * item.model[3];
        const float r = item.mesh->boundingRadius() * maxScale(item.model);
        minX = std::min(minX, c.x - r);
        maxX = std::max(maxX, c.x + r);
        minY = std::min(minY, c.y - r);
        maxY = std::max(maxY, c.y + r);
        minD = std::min(minD, -c.z - r);
        maxD = std::max(maxD, -c.z + r);
    }
    if (minX > maxX) return false;
    const long side = resolution_;
    // In texels: the fixed casters' bounds, or, when the layer cannot hold them all, as much of
    // them round the square aimed at as it can.
    long x0 = static_cast<long>(std::floor(minX / t)) - 1, x1 = static_cast<long>(std::ceil(maxX / t)) + 1;
    long y0 = static_cast<long>(std::floor(minY / t)) - 1, y1 = static_cast<long>(std::ceil(maxY / t)) + 1;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    const long cap = std::max<long>(std::min<long>(maxTexels, maxTexture), side);
    const bool whole = x1 - x0 <= cap && y1 - y0 <= cap && (x1 - x0) * (y1 - y0) <= kLayerArea;
    long width = x1 - x0, height = y1 - y0, left = x0, bottom = y0;
    if (!whole) {
        x0 = std::min(x0, left_);
        x1 = std::max(x1, left_ + side);
        y0 = std::min(y0, bottom_);
        y1 = std::max(y1, bottom_ + side);
        width = std::min(x1 - x0, cap);
        height = std::min(y1 - y0, cap);
        // Within the area allowed, the longer side gives way.
        while (width * height > kLayerArea && std::max(width, height) > side) {
            if (width >= height) width = std::max(side, kLayerArea / height);
            else height = std::max(side, kLayerArea / width);
        }
        auto place = [](long lo, long hi, long size, long square, long squareSize) {
            return std::clamp(square + squareSize / 2 - size / 2, lo, std::max(lo, hi - size));
        };
        left = place(x0, x1, width, left_, side);
        bottom = place(y0, y1, height, bottom_, side);
    }

    if (layer_.width != width || layer_.height != height || !layer_.fbo) {
        freeLayer();
        makeDepthTarget(static_cast<int>(width), static_cast<int>(height), layer_.fbo, layer_.depth);
        layer_.width = static_cast<int>(width);
        layer_.height = static_cast<int>(height);
    }
    // As deep as the moving map would be, or deeper when the fixed casters need it, so that the
    // surfaces' depth bias keeps its size in metres.
    const float half = std::max(extent_ * 4, (maxD - minD) * 0.5f + kDepthMargin);
    const float middle = (minD + maxD) * 0.5f;
    layer_.whole = whole;
    layer_.left = left;
    layer_.bottom = bottom;
    layer_.zNear = middle - half;
    layer_.zFar = middle + half;
    layer_.texel = t;
    layer_.towardSun = sun.toward;
    layer_.version = version;
    layer_.valid = true;
    ++layerDraws_;
    const float fx = static_cast<float>(left) * t, fy = static_cast<float>(bottom) * t;
    layerViewProjection_ = glm::ortho(fx, fx + static_cast<float>(width) * t, fy, fy + static_cast<float>(height) * t,
                                      layer_.zNear, layer_.zFar) *
                           sun.view;
    glBindFramebuffer(GL_FRAMEBUFFER, layer_.fbo);
    glViewport(0, 0, layer_.width, layer_.height);
    startCasters();
    return true;
}

void ShadowMap::endFixedLayer() const { end(); }

void ShadowMap::dropFixedLayer() {
    freeLayer();
    onLayer_ = false;
}

void ShadowMap::freeLayer() {
    freeDepthTarget(layer_.fbo, layer_.depth);
    layer_ = Layer{};
}

void ShadowMap::begin(const std::vector<DrawItem>& moving) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution_, resolution_);
    startCasters(false);
    const long side = resolution_;
    if (!onLayer_) {
        glClear(GL_DEPTH_BUFFER_BIT);
        held_ = Held{};
        return;
    }
    if (held_.layerDraw == layerDraws_ && held_.left == left_ && held_.bottom == bottom_) {
        if (held_.x1 > held_.x0) restore(held_.x0, held_.y0, held_.x1, held_.y1);
    } else {
        restore(left_, bottom_, left_ + side, bottom_ + side);
    }
    // Where this frame's moving casters fall, to give back next frame.
    const SunView sun = sunView(towardSun_);
    const float t = texel();
    held_ = Held{left_, bottom_, layerDraws_, 0, 0, 0, 0};
    bool any = false;
    for (const DrawItem& item : moving) {
        if (!item.mesh) continue;
        const bool skinned = item.bones >= 0;
        const float r = item.mesh->boundingRadius() * maxScale(item.model) * (skinned ? 1.5f : 1.0f) + (skinned ? 0.5f : 0.0f);
        const Vec4 c = sun.view * item.model[3];
        const long x0 = static_cast<long>(std::floor((c.x - r) / t)) - 1, x1 = static_cast<long>(std::ceil((c.x + r) / t)) + 1;
        const long y0 = static_cast<long>(std::floor((c.y - r) / t)) - 1, y1 = static_cast<long>(std::ceil((c.y + r) / t)) + 1;
        held_.x0 = any ? std::min(held_.x0, x0) : x0;
        held_.y0 = any ? std::min(held_.y0, y0) : y0;
        held_.x1 = any ? std::max(held_.x1, x1) : x1;
        held_.y1 = any ? std::max(held_.y1, y1) : y1;
        any = true;
    }
}

// Puts the fixed layer's depths back into part of the square (light-view texels, clamped to
// the square); what lies beyond the layer is cleared.
void ShadowMap::restore(long x0, long y0, long x1, long y1) const {
    x0 = std::max(x0, left_);
    y0 = std::max(y0, bottom_);
    x1 = std::min(x1, left_ + resolution_);
    y1 = std::min(y1, bottom_ + resolution_);
    if (x1 <= x0 || y1 <= y0) return;
    const long lx0 = std::max(x0, layer_.left), lx1 = std::min(x1, layer_.left + layer_.width);
    const long ly0 = std::max(y0, layer_.bottom), ly1 = std::min(y1, layer_.bottom + layer_.height);
    const bool covered = lx0 == x0 && lx1 == x1 && ly0 == y0 && ly1 == y1;
    if (!covered) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x0 - left_), static_cast<GLint>(y0 - bottom_), static_cast<GLsizei>(x1 - x0),
                  static_cast<GLsizei>(y1 - y0));
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    if (lx1 <= lx0 || ly1 <= ly0) return;
    const auto fromX = static_cast<GLint>(lx0 - layer_.left), fromY = static_cast<GLint>(ly0 - layer_.bottom);
    const auto toX = static_cast<GLint>(lx0 - left_), toY = static_cast<GLint>(ly0 - bottom_);
    const auto w = static_cast<GLint>(lx1 - lx0), h = static_cast<GLint>(ly1 - ly0);
    if (canCopyImages()) {
        glCopyImageSubData(layer_.depth, GL_TEXTURE_2D, 0, fromX, fromY, 0, depth_, GL_TEXTURE_2D, 0, toX, toY, 0, w, h, 1);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.fbo);
        glBlitFramebuffer(fromX, fromY, fromX + w, fromY + h, toX, toY, toX + w, toY + h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
}

void ShadowMap::end() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void ShadowMap::bindTexture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace hb::engine
