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
    void shadowPass(const std::vector<Batch>& casters);
    void surfacePass(const FrameScene& scene, bool useShadows, const std::vector<Batch>& batches,
                     bool blend);
    void skyPass(const FrameScene& scene);

    // The surface program in one variant per pattern (plain, ground grid, road).
    static constexpr int kPatterns = 3;
    Shader surfaces_[kPatterns];
    Shader shadow_, sky_;
    ShadowMap shadowMap_;
    PuffDrawer puffs_;
    std::vector<InstanceData> instances_;  // kept between frames for its capacity
    InstanceBuffer instanceBuffer_;
    unsigned emptyVao_ = 0;
};

}  // namespace hb::engine
