#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <string>
#include <epoxy/gl.h>

#include "engine/FrameBreakdown.h"
#include "engine/render/GeometryDetail.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"

namespace hb::engine {

namespace {

// The colours of the day: the sky's gradient, the ambient light from above and below, the haze.
const Vec3 kZenith{0.28f, 0.5f, 0.85f};
const Vec3 kHorizon{0.74f, 0.83f, 0.93f};
const Vec3 kGroundHaze{0.6f, 0.63f, 0.6f};
const Vec3 kSkyLight{0.62f, 0.74f, 0.92f};
const Vec3 kGroundLight{0.45f, 0.42f, 0.37f};
constexpr int kShadowUnit = 1;
constexpr int kBaseTextureUnit = 2;

// Bone matrices beyond a palette's end stay as they are: every skin is checked on loading to
// name only bones it has.
void setBones(Shader& program, const FrameScene& scene, int palette) {
    if (palette < 0 || static_cast<std::size_t>(palette) >= scene.bonePalettes.size()) return;
    const auto& bones = scene.bonePalettes[static_cast<std::size_t>(palette)];
    program.set("uBones[0]", bones.data(), std::min(static_cast<int>(bones.size()), shaders::kBones));
}

}  // namespace

SceneDrawer::~SceneDrawer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneDrawer::init(std::string& error) {
    for (int variant = 0; variant < kVariants; ++variant) {
        const bool skinned = variant == kSkinned || variant == kSkinnedTextured;
        const bool textured = variant == kTextured || variant == kSkinnedTextured;
        const std::string vertex = shaders::surfaceVertex(skinned, textured);
        const std::string fragment = shaders::surfaceFragment(variant < kPatterns ? variant : 0, textured);
        if (!surfaces_[variant].build("surface", vertex.c_str(), fragment.c_str(), error)) return false;
        surfaces_[variant].use();
        surfaces_[variant].set("uShadowMap", kShadowUnit);
        if (textured) surfaces_[variant].set("uBaseTexture", kBaseTextureUnit);
    }
    const std::string shadowPlain = shaders::shadowVertex(false), shadowSkinned = shaders::shadowVertex(true);
    if (!shadow_.build("shadow", shadowPlain.c_str(), shaders::kShadowFragment, error) ||
        !shadowSkinned_.build("shadow", shadowSkinned.c_str(), shaders::kShadowFragment, error) ||
        !sky_.build("sky", shaders::kSkyVertex, shaders::skyFragment().c_str(), error) || !puffs_.init(error))
        return false;
    glGenVertexArrays(1, &emptyVao_);  // the core profile draws nothing without one
    return true;
}

void SceneDrawer::draw(const FrameScene& scene, const QualityProfile& quality, int width,
                       int height) {
    BreakdownTimer gather(FrameBreakdown::Gather);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const bool useShadows = scene.shadows && quality.shadowResolution > 0;
    instances_.clear();
    const std::vector<Batch> casters =
        useShadows ? makeBatches(scene.shadowCasters, false, instances_) : std::vector<Batch>{};
    const std::vector<Batch> opaque = makeBatches(scene.opaque, false, instances_);
    const std::vector<Batch> seeThrough = makeBatches(scene.transparent, true, instances_);
    instanceBuffer_.upload(instances_);
    finishWhenTiming();
    gather.stop();

    BreakdownTimer shadows(FrameBreakdown::Shadows);
    shadowMap_.ensure(useShadows ? quality.shadowResolution : 0);
    if (useShadows) {
        Vec3 focus = scene.cameraPosition + scene.cameraForward * (quality.shadowExtent * 0.6f);
        shadowMap_.aim(focus, scene.towardSun, quality.shadowExtent);
        if (fixedShadows(scene, quality, focus)) {
            shadowPass(scene, casters);
        } else {
            // No layer for what stands still: it is drawn with what moves.
            std::vector<DrawItem> all = scene.shadowCasters;
            if (scene.fixedCasters) all.insert(all.end(), scene.fixedCasters->begin(), scene.fixedCasters->end());
            fixedInstances_.clear();
            const std::vector<Batch> everything = makeBatches(all, false, fixedInstances_);
            fixedBuffer_.upload(fixedInstances_);
            shadowMap_.begin(all);
            castShadows(scene, everything, fixedBuffer_, shadowMap_.viewProjection());
            shadowMap_.end();
        }
    }
    finishWhenTiming();
    shadows.stop();

    BreakdownTimer main(FrameBreakdown::Main);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    const Vec3 clear = scene.solidBackground ? scene.background : kHorizon;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    surfacePass(scene, useShadows, opaque, false);
    if (!scene.solidBackground) skyPass(scene);
    if (!seeThrough.empty()) surfacePass(scene, useShadows, seeThrough, true);
    puffs_.draw(scene, scene.solidBackground ? scene.background : kHorizon);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    finishWhenTiming();
}

int SceneDrawer::variantOf(const Batch& batch) {
    const bool skinned = batch.bones >= 0 && batch.mesh && batch.mesh->skinned();
    if (skinned) return batch.texture ? kSkinnedTextured : kSkinned;
    if (batch.texture) return kTextured;
    return std::clamp(batch.pattern, 0, kPatterns - 1);
}

void SceneDrawer::shadowPass(const FrameScene& scene, const std::vector<Batch>& casters) {
    shadowMap_.begin(scene.shadowCasters);
    castShadows(scene, casters, instanceBuffer_, shadowMap_.viewProjection());
    shadowMap_.end();
}

void SceneDrawer::castShadows(const FrameScene& scene, const std::vector<Batch>& casters, const InstanceBuffer& from,
                              const Mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    for (Shader* program : {&shadow_, &shadowSkinned_}) {
        program->use();
        program->set("uLightViewProjection", viewProjection);
    }
    bool skinnedBound = true;
    for (const Batch& batch : casters) {
        const bool skinned = batch.bones >= 0 && batch.mesh && batch.mesh->skinned();
        if (skinned != skinnedBound) (skinned ? shadowSkinned_ : shadow_).use();
        skinnedBound = skinned;
        if (skinned) setBones(shadowSkinned_, scene, batch.bones);
        from.draw(batch);
    }
}

bool SceneDrawer::fixedShadows(const FrameScene& scene, const QualityProfile& quality, const Vec3& focus) {
    if (!scene.fixedCasters || scene.fixedCasters->empty()) {
        shadowMap_.dropFixedLayer();
        shadowMap_.aim(focus, scene.towardSun, quality.shadowExtent);
        return true;
    }
    if (shadowMap_.fixedLayerReady(scene.fixedVersion)) return true;
    const std::vector<DrawItem>& fixed = *scene.fixedCasters;
    if (!shadowMap_.beginFixedLayer(fixed, scene.fixedVersion, geometryDetail(quality).fixedLayerTexels)) {
        shadowMap_.dropFixedLayer();
        shadowMap_.aim(focus, scene.towardSun, quality.shadowExtent);
        return false;
    }
    fixedInstances_.clear();
    const std::vector<Batch> batches = makeBatches(fixed, false, fixedInstances_);
    fixedBuffer_.upload(fixedInstances_);
    // Drawn from the layer's own view: the whole of the fixed casters' ground.
    castShadows(scene, batches, fixedBuffer_, shadowMap_.layerViewProjection());
    shadowMap_.endFixedLayer();
    shadowMap_.aim(focus, scene.towardSun, quality.shadowExtent);
    return shadowMap_.fixedLayerReady(scene.fixedVersion);
}

void SceneDrawer::surfacePass(const FrameScene& scene, bool useShadows,
                              const std::vector<Batch>& batches, bool blend) {
    const int resolution = std::max(shadowMap_.resolution(), 1);
    for (Shader& surface : surfaces_) {
        surface.use();
            surface.set("uViewProjection", scene.projection * scene.view);
        surface.set("uLightViewProjection", shadowMap_.viewProjection());
        surface.set("uTowardSun", scene.towardSun);
        surface.set("uSunColor", scene.sunColor);
        surface.set("uAmbient", scene.ambient);
        surface.set("uSkyColor", kSkyLight);
        surface.set("uGroundColor", kGroundLight);
        surface.set("uShadows", useShadows ? 1 : 0);
        surface.set("uShadowStrength", scene.shadowStrength);
        surface.set("uShadowTexel", 1.0f / static_cast<float>(resolution));
        surface.set("uCameraPosition", scene.cameraPosition);
        surface.set("uFogColor", scene.solidBackground ? scene.background : kHorizon);
        surface.set("uFogStart", scene.fogStart);
        surface.set("uFogEnd", scene.fogEnd);
        const int lamps = std::min(static_cast<int>(scene.lamps.size()), kMaxLamps);
        surface.set("uLampCount", lamps);
        for (int i = 0; i < lamps; ++i) {
            const Lamp& lamp = scene.lamps[static_cast<std::size_t>(i)];
            const std::string at = "[" + std::to_string(i) + "]";
            surface.set(("uLampPosition" + at).c_str(), lamp.position);
            surface.set(("uLampDirection" + at).c_str(), lamp.direction);
            surface.set(("uLampColor" + at).c_str(), lamp.color);
            surface.set(("uLampRange" + at).c_str(), lamp.range);
            surface.set(("uLampCosOuter" + at).c_str(), lamp.cosOuter);
        }
    }
    if (useShadows) shadowMap_.bindTexture(kShadowUnit);

    int current = -1;
    const GpuTexture* boundTexture = nullptr;
    bool offset = false;
    auto drawBatch = [&](const Batch& batch) {
        const int variant = variantOf(batch);
        if (variant != current) surfaces_[variant].use();
        current = variant;
        if (batch.texture && batch.texture != boundTexture) batch.texture->bind(kBaseTextureUnit);
        if (batch.texture) boundTexture = batch.texture;
        if (variant == kSkinned || variant == kSkinnedTextured) setBones(surfaces_[variant], scene, batch.bones);
        if (batch.decal != offset) {
            // Paint on a surface is pulled a little toward the eye so the two never fight.
            if (batch.decal) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1.0f, -4.0f);
            } else {
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
            offset = batch.decal;
        }
        // The game winds front faces clockwise; a mirroring scale turns them round.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        instanceBuffer_.draw(batch);
    };

    if (blend) {
        // See-through meshes test against the opaque depth but do not hide one another.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    for (const Batch& batch : batches) drawBatch(batch);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneDrawer::skyPass(const FrameScene& scene) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    sky_.use();
    sky_.set("uInverseViewProjection", glm::inverse(scene.projection * scene.view));
    sky_.set("uZenith", kZenith);
    sky_.set("uHorizon", kHorizon);
    sky_.set("uGroundHaze", kGroundHaze);
    sky_.set("uTowardSun", scene.towardSun);
    sky_.set("uSunColor", scene.sunColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace hb::engine
