#pragma once
// Draws a gathered frame: the shadow pass, the opaque meshes, the sky behind them and the
// see-through meshes and the particles' puffs last, into the frame target.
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

    // The surface program in one variant per pattern (plain, ground grid, road), then plain
    // textured, skinned, and skinned textured.
    static constexpr int kPatterns = 3, kTextured = 3, kSkinned = 4, kSkinnedTextured = 5, kVariants = 6;
    static int variantOf(const Batch& batch);
    Shader surfaces_[kVariants];
    Shader shadow_, shadowSkinned_, sky_;
    ShadowMap shadowMap_;
    PuffDrawer puffs_;
    std::vector<InstanceData> instances_;  // kept between frames for its capacity
    InstanceBuffer instanceBuffer_;
    std::vector<InstanceData> fixedInstances_;  // the fixed casters, when their layer is drawn
    InstanceBuffer fixedBuffer_;
    unsigned emptyVao_ = 0;
};

}  // namespace hb::engine
