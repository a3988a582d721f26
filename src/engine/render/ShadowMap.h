#pragma once
// The sun's shadow map: the depth of everything that casts a shadow, seen from the sun, over a
// square of ground round the point the camera looks at.
//
// What stands still is drawn once into a larger fixed layer (the sun does not move); each frame
// the map starts as the layer's window round the focus, copied texel for texel, and only what
// moves is drawn on top. The layer is drawn again when the fixed casters change, when the
// window leaves it, or when the map's texel size or the sun changes.
#include <cstdint>
#include <vector>

#include "engine/render/FrameScene.h"

namespace hb::engine {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the depth texture; 0 frees it (shadows off) and the fixed layer with it.
    void ensure(int resolution);
    int resolution() const { return resolution_; }

    // Aims the sun's view at `focus`, covering `extent` metres each way. The square moves in
    // whole texels so that shadow edges do not crawl as the camera moves. Over a fixed layer
    // that holds the square, the square lies on the layer's texel grid and shares its depths.
    void aim(const Vec3& focus, const Vec3& towardSun, float extent);
    const Mat4& viewProjection() const { return viewProjection_; }

    // Whether the fixed layer holds the casters of `version` and the square aimed at last.
    bool fixedLayerReady(std::uint64_t version) const;
    // Starts drawing the fixed layer for `casters` (of set `version`) into a layer of at most
    // `maxTexels` a side round the square aimed at last; false when it cannot be made (then
    // the fixed casters must be drawn with the moving ones). The depth test is set up; draw
    // with layerViewProjection(), then call endFixedLayer() and aim again.
    bool beginFixedLayer(const std::vector<DrawItem>& casters, std::uint64_t version, int maxTexels);
    const Mat4& layerViewProjection() const { return layerViewProjection_; }
    void endFixedLayer() const;
    // Forgets the fixed layer (nothing stands still).
    void dropFixedLayer();
    // Texels of the fixed layer (0 x 0 without one), and how often it has been drawn.
    int layerWidth() const { return layer_.width; }
    int layerHeight() const { return layer_.height; }
    int layerDraws() const { return layerDraws_; }

    // Binds the depth buffer for the shadow casters `moving`, holding the fixed layer's window
    // when it is ready and cleared otherwise; end() restores nothing but the state it set.
    // Over the layer, a square that has not moved only gets back what the last frame's moving
    // casters covered: copying the whole square costs more than drawing them.
    void begin(const std::vector<DrawItem>& moving);
    void end() const;
    void bindTexture(int unit) const;

private:
    // The sun's view: world to light space, where x and y run across the map and -z away
    // from the sun.
    struct SunView {
        Mat4 view{1};
        Vec3 toward{0, 1, 0};
    };
    static SunView sunView(const Vec3& towardSun);
    float texel() const;

    struct Layer {
        unsigned fbo = 0, depth = 0;
        int width = 0, height = 0;
        long left = 0, bottom = 0;  // first column and row, in texels of the light view
        float zNear = 0, zFar = 0;  // depth range, in light-view metres along -z
        float texel = 0;
        Vec3 towardSun{0, 0, 0};
        std::uint64_t version = 0;
        bool valid = false;
        bool whole = false;  // holds every fixed caster (not cut down to fit)
    };
    void freeLayer();

    int resolution_ = 0;
    unsigned fbo_ = 0, depth_ = 0;
    Mat4 viewProjection_{1};
    Mat4 layerViewProjection_{1};
    // The square aimed at last: its first column and row in light-view texels, its size.
    long left_ = 0, bottom_ = 0;
    float extent_ = 0;
    Vec3 towardSun_{0, 1, 0};
    bool onLayer_ = false;  // the square lies inside the fixed layer and uses its depths
    Layer layer_;
    int layerDraws_ = 0;
    // What the map holds from the last frame: its square, the layer drawing it copied, and the
    // texels (light-view grid, min and max corners) the moving casters covered.
    struct Held {
        long left = 0, bottom = 0;
        int layerDraw = -1;
        long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Held held_;
    void restore(long x0, long y0, long x1, long y1) const;
};

}  // namespace hb::engine
