#pragma once
// The sun's shadow map: the depth of everything that casts a shadow, seen from the sun, over a
// square of ground round the point the camera looks at.
#include "platform/Math.h"

namespace hb::engine {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the depth texture; 0 frees it (shadows off).
    void ensure(int resolution);
    int resolution() const { return resolution_; }

    // Aims the sun's view at `focus`, covering `extent` metres each way. The square moves in
    // whole texels so that shadow edges do not crawl as the camera moves.
    void aim(const Vec3& focus, const Vec3& towardSun, float extent);
    const Mat4& viewProjection() const { return viewProjection_; }

    // Binds the depth buffer for the shadow casters; end() restores nothing but the state it set.
    void begin() const;
    void end() const;
    void bindTexture(int unit) const;

private:
    int resolution_ = 0;
    unsigned fbo_ = 0, depth_ = 0;
    Mat4 viewProjection_{1};
};

}  // namespace hb::engine
