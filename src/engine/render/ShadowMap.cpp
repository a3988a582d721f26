#include "engine/render/ShadowMap.h"

#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace hb::engine {

ShadowMap::~ShadowMap() { ensure(0); }

void ShadowMap::ensure(int resolution) {
    if (resolution == resolution_) return;
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
        fbo_ = depth_ = 0;
    }
    resolution_ = resolution;
    if (resolution <= 0) return;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::aim(const Vec3& focus, const Vec3& towardSun, float extent) {
    Vec3 dir = glm::normalize(towardSun);
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const float depthRange = extent * 4;
    Mat4 view = glm::lookAt(Vec3(0), -dir, up);
    // Snap the focus to the texel grid in the sun's view.
    Vec4 f = view * Vec4(focus, 1);
    float texel = resolution_ > 0 ? 2 * extent / static_cast<float>(resolution_) : 1;
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    Mat4 projection = glm::ortho(f.x - extent, f.x + extent, f.y - extent, f.y + extent,
                                 -f.z - depthRange, -f.z + depthRange);
    viewProjection_ = projection * view;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution_, resolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin planes and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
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
