#pragma once
// Draws a gathered frame: the shadow pass, the opaque meshes, the sky behind them and the
// see-through meshes and the particles' puffs last, into the frame target.
#include <functional>
#include <string>

#include "engine/render/FrameScene.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/PuffDrawer.h"
#include "engine/render/QualityProfile.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"

namespace hb::engine {

class SceneDrawer {
public:
    SceneDrawer() = default;
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Builds the programs; false with the reason in `error`.
    bool init(std::string& error);
    // Draws into the framebuffer bound now, whose size is `width` x `height`.
    void draw(const FrameScene& scene, const QualityProfile& quality, int width, int height);
    // Draw calls of the last frame's main pass (surfaces, sky, puffs): on the software renderer
    // each costs the drawing thread a fixed time, whatever it draws.
    int mainDraws() const { return mainDraws_; }

private:
    void shadowPass(const FrameScene& scene, const std::vector<Batch>& casters);
    // Casters that stand still: into the shadow map's fixed layer when it needs drawing; false
    // when there is no layer for them, and they are to be drawn each frame instead.
    bool fixedShadows(const FrameScene& scene, const QualityProfile& quality, const Vec3& focus);
    void castShadows(const FrameScene& scene, const std::vector<Batch>& casters, const InstanceBuffer& from,
                     const Mat4& viewProjection);
    void surfacePass(const FrameScene& scene, bool useShadows, const std::vector<Batch>& batches,
                     bool blend);
    void skyPass(const FrameScene& scene);

    // A program built when first needed (or by warmUp); one that fails is said once and what it
    // draws is left out.
    struct Program {
        Shader shader;
        enum State { Unbuilt, Built, Failed } state = Unbuilt;
    };
    bool ready(Program& program, const char* what, const std::function<bool(std::string&)>& build);
    bool buildSurface(int lighting, int variant, std::string& error);
    bool surfaceReady(int lighting, int variant);
    bool shadowReady(bool skinned);
    bool skyReady();
    // Builds one program not yet built, from the second frame on.
    void warmUp();

    // The surface program in one variant per pattern (plain, ground grid, road), then plain
    // textured, skinned, and skinned textured.
    static constexpr int kPlain = 0, kPatterns = 3, kTextured = 3, kSkinned = 4, kSkinnedTextured = 5, kVariants = 6;
    static int variantOf(const Batch& batch);
    // Each variant in one set per way of lighting: per pixel without lamps, per pixel with them,
    // and per vertex (sun and sky only). A frame draws with one set.
    static constexpr int kPixelLit = 0, kPixelLitLamps = 1, kVertexLit = 2, kLightings = 3;
    static int lightingOf(const FrameScene& scene, const QualityProfile& quality);
    Program surfaces_[kLightings][kVariants];
    int lighting_ = kPixelLit;        // the set this frame draws with
    bool lampsWanted_ = false;        // the level lights with lamps and the scene has some: warmUp builds that set too
    Program shadow_, shadowSkinned_, sky_;
    int framesDrawn_ = 0;
    int mainDraws_ = 0;
    ShadowMap shadowMap_;
    PuffDrawer puffs_;
    std::vector<InstanceData> instances_;  // kept between frames for its capacity
    InstanceBuffer instanceBuffer_;
    void uploadNoise();
    unsigned noise_ = 0;          // texture of shaders::noiseTexels, with its mipmaps
    void uploadClouds();
    unsigned clouds_ = 0;         // texture of shaders::cloudTexels, with its mipmaps (made with the sky)
    unsigned nearestMip_ = 0;     // sampler: one mipmap level a read (levels without mipmapBlend)
    int shadowTaps_ = 1;
    std::vector<InstanceData> fixedInstances_;  // the fixed casters, when their layer is drawn
    InstanceBuffer fixedBuffer_;
    unsigned emptyVao_ = 0;
};

}  // namespace hb::engine
