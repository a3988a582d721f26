/*
 * Turns one gathered frame into GL draw calls. draw() batches the scene's items, fills the shadow
 * map, then sends surfaces, sky, see-through surfaces and puffs to the framebuffer that was bound
 * when it was called. Programs are built when first asked for and remember whether that worked, so
 * a failed one removes only what it would have drawn. The passes rely on fields draw() sets
 * beforehand, above all lighting_, which picks the set of surface programs. init() has to succeed
 * first, since it makes the noise texture, the sampler and the vertex array used later, and a GL
 * context must be current throughout, even for destruction.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <epoxy/gl.h>

#include "engine/FrameBreakdown.h"
#include "engine/render/GeometryDetail.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "platform/Log.h"

namespace hb::engine {

namespace {

// The colours of the day: the sky's gradient, the ambient light from above and below, the haze.
const Vec3 kZenith{0.28f, 0.5f, 0.85f};
// Also the clear and fog colour when the scene has no solid background, so far surfaces fade into
// the same colour the sky is given for its horizon.
const Vec3 kHorizon{0.74f, 0.83f, 0.93f};
const Vec3 kGroundHaze{0.6f, 0.63f, 0.6f};
const Vec3 kSkyLight{0.62f, 0.74f, 0.92f};
const Vec3 kGroundLight{0.45f, 0.42f, 0.37f};
// Each kind of texture has a unit to itself, so binding one does not displace another. The
// programs are told these numbers once, when they are built.
constexpr int kShadowUnit = 1;
constexpr int kBaseTextureUnit = 2;
constexpr int kNoiseUnit = 3;
constexpr int kCloudUnit = 4;
constexpr int kCloudSize = 512;  // texels a side of the cloud picture: soft edges up close

// Bone matrices beyond a palette's end stay as they are: every skin is checked on loading to
// name only bones it has.
void setBones(Shader& program, const FrameScene& scene, int palette) {
    // A palette of -1 means no bones. An index outside the list leaves the uniforms as they were
    // instead of reading past its end.
    if (palette < 0 || static_cast<std::size_t>(palette) >= scene.bonePalettes.size()) return;
    const auto& bones = scene.bonePalettes[static_cast<std::size_t>(palette)];
    program.set("uBones[0]", bones.data(), std::min(static_cast<int>(bones.size()), shaders::kBones));
}

// Whether a lamp's light reaches into the view: its sphere of reach meets the view's frustum
// within the drawing distance.
bool reachesView(const Lamp& lamp, const FrameScene& scene, float drawDistance) {
    // Measured to the near edge of the lamp's sphere: with a drawing distance of 120, a lamp 125
    // away with a range of 10 gives 115 and stays in.
    if (glm::length(lamp.position - scene.cameraPosition) - lamp.range > drawDistance) return false;
    // glm stores columns, so the transpose makes m[i] the matrix's row i. A point is in view when
    // each of its clip coordinates lies between -w and w, which gives the six planes as row 3 plus
    // or minus another row.
    const Mat4 m = glm::transpose(scene.projection * scene.view);
    const Vec4 planes[] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const Vec4& plane : planes) {
        const float length = glm::length(Vec3(plane));
        // A plane without a direction cannot rule a lamp out, and dividing by its length would
        // spoil the test.
        if (length <= 0) continue;
        // The division turns the value into a true distance, negative outside the view. With a
        // range of 5, a lamp 4 outside a plane still reaches in and one 6 outside does not.
        if ((glm::dot(Vec3(plane), lamp.position) + plane.w) / length < -lamp.range) return false;
    }
    return true;
}

}  // namespace

// Vertex lighting wins over everything else, then a level without lamp light. The costlier lamps'
// set is chosen only when one of the first kMaxLamps lamps reaches the view; those are the same
// lamps surfacePass sends to the programs, and the gathering puts the nearest first.
int SceneDrawer::lightingOf(const FrameScene& scene, const QualityProfile& quality) {
    if (quality.vertexLighting) return kVertexLit;
    if (!quality.lampLight) return kPixelLit;
    const int count = std::min(static_cast<int>(scene.lamps.size()), kMaxLamps);
    for (int i = 0; i < count; ++i)
        if (reachesView(scene.lamps[static_cast<std::size_t>(i)], scene, quality.drawDistance)) return kPixelLitLamps;
    return kPixelLit;
}

// Each name is 0 until its object is made, so a drawer that was never set up, or never drew a sky,
// deletes only what it has.
SceneDrawer::~SceneDrawer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (nearestMip_) glDeleteSamplers(1, &nearestMip_);
    if (noise_) glDeleteTextures(1, &noise_);
    if (clouds_) glDeleteTextures(1, &clouds_);
}

// Calls buildSurface directly rather than through surfaceReady, so that a failure reaches the
// caller in `error` instead of the log.
bool SceneDrawer::init(std::string& error) {
    // Only the plain surface is built now: a driver that cannot build the game's programs is
    // found at start, and the others wait until a frame needs them or the drawing has time
    // (warmUp), so the window shows its first picture sooner.
    if (!buildSurface(kPixelLit, kPlain, error) || !puffs_.init(error)) return false;
    uploadNoise();
    // Textures far away read one mipmap level rather than blending two: on the software
    // renderer the second level's reads cost as much as the first's.
    glGenSamplers(1, &nearestMip_);
    // A bound sampler object overrides the filters and wrapping of the texture on its unit, so
    // these settings hold for base textures and noise alike while it is bound.
    glSamplerParameteri(nearestMip_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(nearestMip_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(nearestMip_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(nearestMip_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenVertexArrays(1, &emptyVao_);  // the core profile draws nothing without one
    return true;
}

void SceneDrawer::uploadNoise() {
    glGenTextures(1, &noise_);
    glBindTexture(GL_TEXTURE_2D, noise_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The mipmaps are the picture averaged four texels into one, made here: the noise tiles,
    // so the averages wrap round its edges like the picture does.
    int size = shaders::kNoiseSize, level = 0;
    std::vector<std::uint8_t> texels = shaders::noiseTexels(size, shaders::kNoiseCells);
    // The size is tested after the upload, so the one-texel level is included and the side never
    // halves to 0. A side of 8, for example, gives 8, 4, 2 and 1 as levels 0 to 3.
    for (;;) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        if (size == 1) break;
        texels = shaders::halveTexels(texels, size);
        size /= 2;
        ++level;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneDrawer::uploadClouds() {
    // Worked out once for every drawer (the mirrors have their own).
    static const std::vector<std::uint8_t> texels = shaders::cloudTexels(kCloudSize);
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudSize, kCloudSize, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mipmap level a read: the clouds are soft, a blend of two levels would not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Records the program's state itself, because init() comes here without passing through ready().
bool SceneDrawer::buildSurface(int lighting, int variant, std::string& error) {
    const bool skinned = variant == kSkinned || variant == kSkinnedTextured;
    const bool textured = variant == kTextured || variant == kSkinnedTextured;
    const bool perVertex = lighting == kVertexLit;
    const std::string vertex = shaders::surfaceVertex(skinned, textured, perVertex);
    // Variants 0 to 2 double as pattern numbers; from 3 on the variant means textured or skinned
    // and the pattern is 0. Variant 5 in the lamps' set is thus skinned and textured, with lamps
    // and no pattern.
    const std::string fragment =
        shaders::surfaceFragment(variant < kPatterns ? variant : 0, textured, lighting == kPixelLitLamps, perVertex);
    Program& program = surfaces_[lighting][variant];
    if (!program.shader.build("surface", vertex.c_str(), fragment.c_str(), error)) {
        program.state = Program::Failed;
        return false;
    }
    program.state = Program::Built;
    // Uniforms are set on the program in use and stay with it, so the texture units need setting
    // only this once.
    program.shader.use();
    program.shader.set("uShadowMap", kShadowUnit);
    program.shader.set("uNoise", kNoiseUnit);
    if (textured) program.shader.set("uBaseTexture", kBaseTextureUnit);
    return true;
}

// Tries a build at most once: afterwards the stored state answers, so passes can ask for every
// batch at little cost and a broken program is not compiled again each frame.
bool SceneDrawer::ready(Program& program, const char* what, const std::function<bool(std::string&)>& build) {
    if (program.state == Program::Built) return true;
    if (program.state == Program::Failed) return false;
    std::string error;
    if (build(error)) {
        program.state = Program::Built;
        return true;
    }
    // Said once; what this program draws is left out of every frame and the rest still draws.
    program.state = Program::Failed;
    Log::error(std::string("cannot draw ") + what + ": " + error);
    return false;
}

bool SceneDrawer::surfaceReady(int lighting, int variant) {
    return ready(surfaces_[lighting][variant], "surfaces",
                 [&](std::string& error) { return buildSurface(lighting, variant, error); });
}

// Rigid and skinned casters have separate programs that fail separately: without the skinned one,
// rigid things still cast shadows.
bool SceneDrawer::shadowReady(bool skinned) {
    Program& program = skinned ? shadowSkinned_ : shadow_;
    return ready(program, "shadows", [&](std::string& error) {
        const std::string vertex = shaders::shadowVertex(skinned);
        return program.shader.build("shadow", vertex.c_str(), shaders::kShadowFragment, error);
    });
}

bool SceneDrawer::skyReady() {
    return ready(sky_, "the sky", [&](std::string& error) {
        if (!sky_.shader.build("sky", shaders::skyVertex().c_str(), shaders::skyFragment().c_str(), error))
            return false;
        sky_.shader.use();
        sky_.shader.set("uClouds", kCloudUnit);
        // Uploaded in the same step as the program, so clouds_ holds a texture whenever the sky
        // counts as Built.
        uploadClouds();
        return true;
    });
}

// Runs at the end of draw(), once lighting_ and lampsWanted_ are set for the frame. Only Unbuilt
// programs are picked, so a Failed one does not hold up those after it.
void SceneDrawer::warmUp() {
    // From the second frame on, one program a frame: the first picture waits for none of them,
    // and the first frame that needs one seldom has to build it itself.
    if (++framesDrawn_ < 2) return;
    // The set this level draws with first; the lamps' set too where the level shows their light.
    for (int lighting : {lighting_, lampsWanted_ ? static_cast<int>(kPixelLitLamps) : lighting_})
        for (int variant = 0; variant < kVariants; ++variant)
            if (surfaces_[lighting][variant].state == Program::Unbuilt) {
                // Returning here keeps the shadow and sky programs waiting until the wanted
                // surface sets have all been tried.
                surfaceReady(lighting, variant);
                return;
            }
    if (shadow_.state == Program::Unbuilt) shadowReady(false);
    else if (shadowSkinned_.state == Program::Unbuilt) shadowReady(true);
    else if (sky_.state == Program::Unbuilt) skyReady();
}

void SceneDrawer::draw(const FrameScene& scene, const QualityProfile& quality, int width,
                       int height) {
    BreakdownTimer gather(FrameBreakdown::Gather);
    GLint target = 0;
    // Noted before the shadow work, so the main pass can bind the caller's framebuffer again
    // whatever that work leaves bound.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const bool useShadows = scene.shadows && quality.shadowResolution > 0;
    // Casters, opaque and see-through batches share this list. It is cleared once and uploaded
    // after the last of them is batched; clearing in between would lose instances that earlier
    // batches draw.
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
        // The shadowed area is centred ahead of the camera, where it is seen: an extent of 50 puts
        // the focus 30 in front. gatherScene picks nearby casters around the same point with the
        // same 0.6, so the two must change together.
        Vec3 focus = scene.cameraPosition + scene.cameraForward * (quality.shadowExtent * 0.6f);
        shadowMap_.aim(focus, scene.towardSun, quality.shadowExtent);
        if (fixedShadows(scene, quality, focus)) {
            shadowPass(scene, casters);
        } else {
            // No layer for what stands still: it is drawn with what moves.
            std::vector<DrawItem> all = scene.shadowCasters;
            // Reached when the layer could not be started, so the standing casters join the moving
            // ones for this frame.
            if (scene.fixedCasters) all.insert(all.end(), scene.fixedCasters->begin(), scene.fixedCasters->end());
            // Goes into the fixed casters' buffer because instanceBuffer_ still holds the
            // instances the main pass is about to draw.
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
    // glClear leaves the depth buffer alone while depth writes are off, so they are turned on
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Set every frame, since castShadows leaves the stricter GL_LESS behind.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, noise_);
    glActiveTexture(GL_TEXTURE0);
    // Sampler 0 means none is bound, and each texture then uses its own filters; the noise
    // texture's own blend two mipmap levels.
    const unsigned sampler = quality.mipmapBlend ? 0u : nearestMip_;
    glBindSampler(kBaseTextureUnit, sampler);
    glBindSampler(kNoiseUnit, sampler);
    shadowTaps_ = quality.shadowTaps;
    lighting_ = lightingOf(scene, quality);
    // Does not ask whether a lamp reaches the view, so warmUp can build the lamps' set before the
    // first one comes into sight.
    lampsWanted_ = quality.lampLight && !quality.vertexLighting && !scene.lamps.empty();
    mainDraws_ = scene.puffs.empty() ? 0 : 1;
    surfacePass(scene, useShadows, opaque, false);
    if (!scene.solidBackground) skyPass(scene);
    // Has to follow the sky: see-through surfaces blend with what is already in the target and
    // write no depth, so a sky drawn later would paint over them.
    if (!seeThrough.empty()) surfacePass(scene, useShadows, seeThrough, true);
    // A sampler stays on its unit until it is replaced, so it is taken off before other drawing
    // uses these units.
    glBindSampler(kBaseTextureUnit, 0);
    glBindSampler(kNoiseUnit, 0);
    puffs_.draw(scene, scene.solidBackground ? scene.background : kHorizon);
    // Winding, culling and depth test go back to GL's defaults for whatever draws next.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    finishWhenTiming();
    main.stop();
    // Comes after the timer has stopped, so building a program is not counted as time in the main
    // pass.
    warmUp();
}

// Skinning is decided first, then texture, and the pattern matters only when there is neither. A
// batch with bones whose mesh is not skinned is treated as rigid. Patterns out of range are
// clamped: 7 becomes 2 and -1 becomes 0.
int SceneDrawer::variantOf(const Batch& batch) {
    const bool skinned = batch.bones >= 0 && batch.mesh && batch.mesh->skinned();
    if (skinned) return batch.texture ? kSkinnedTextured : kSkinned;
    if (batch.texture) return kTextured;
    return std::clamp(batch.pattern, 0, kPatterns - 1);
}

// Draws only this frame's own casters, from the instances draw() has uploaded; fixedShadows has
// dealt with the standing ones before this is called.
void SceneDrawer::shadowPass(const FrameScene& scene, const std::vector<Batch>& casters) {
    shadowMap_.begin(scene.shadowCasters);
    castShadows(scene, casters, instanceBuffer_, shadowMap_.viewProjection());
    shadowMap_.end();
}

// Serves the frame's shadow pass and the fixed layer alike: the caller begins and ends the target,
// and passes the buffer its batches were made for along with the matching light view.
void SceneDrawer::castShadows(const FrameScene& scene, const std::vector<Batch>& casters, const InstanceBuffer& from,
                              const Mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    bool usable[2] = {false, false};
    for (const Batch& batch : casters) {
        const bool skinned = batch.bones >= 0 && batch.mesh && batch.mesh->skinned();
        // Asks only for the kinds of program these casters need, so a scene without figures does
        // not build the skinned one here.
        if (!usable[skinned]) usable[skinned] = shadowReady(skinned);
    }
    for (bool skinned : {false, true}) {
        if (!usable[skinned]) continue;
        Shader& program = (skinned ? shadowSkinned_ : shadow_).shader;
        program.use();
        program.set("uLightViewProjection", viewProjection);
    }
    int bound = -1;
    for (const Batch& batch : casters) {
        const bool skinned = batch.bones >= 0 && batch.mesh && batch.mesh->skinned();
        if (!usable[skinned]) continue;
        // Switches program only when the kind changes; `bound` starts at -1, which matches neither
        // kind, so the first batch always selects its own.
        if (static_cast<int>(skinned) != bound) (skinned ? shadowSkinned_ : shadow_).shader.use();
        bound = skinned;
        if (skinned) setBones(shadowSkinned_.shader, scene, batch.bones);
        from.draw(batch);
    }
}

bool SceneDrawer::fixedShadows(const FrameScene& scene, const QualityProfile& quality, const Vec3& focus) {
    // With nothing standing still, an old layer is dropped so its shadows do not linger. The
    // answer is still true, because no casters are left over for the caller to add.
    if (!scene.fixedCasters || scene.fixedCasters->empty()) {
        shadowMap_.dropFixedLayer();
        shadowMap_.aim(focus, scene.towardSun, quality.shadowExtent);
        return true;
    }
    // The layer is kept for as long as the version is unchanged, and the standing casters are then
    // not drawn again.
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
    // The layer was drawn with a view of its own, so the map is aimed at this frame's focus again
    // before the moving casters and the surfaces use its matrix.
    shadowMap_.aim(focus, scene.towardSun, quality.shadowExtent);
    return shadowMap_.fixedLayerReady(scene.fixedVersion);
}

void SceneDrawer::surfacePass(const FrameScene& scene, bool useShadows,
                              const std::vector<Batch>& batches, bool blend) {
    // Without shadows the map may have no size; 1 keeps the texel step below finite. A map of 2048
    // gives a step of about 0.0005.
    const int resolution = std::max(shadowMap_.resolution(), 1);
    Program* const programs = surfaces_[lighting_];
    // Comes before the uniforms are set, as the loop below visits only Built programs: a variant
    // built later would draw this pass without the frame's camera, light and fog.
    for (const Batch& batch : batches) surfaceReady(lighting_, variantOf(batch));
    for (int variant = 0; variant < kVariants; ++variant) {
        Program& program = programs[variant];
        if (program.state != Program::Built) continue;
        Shader& surface = program.shader;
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
        surface.set("uShadowTaps", shadowTaps_);
        surface.set("uCameraPosition", scene.cameraPosition);
        surface.set("uFogColor", scene.solidBackground ? scene.background : kHorizon);
        surface.set("uFogStart", scene.fogStart);
        surface.set("uFogEnd", scene.fogEnd);
        if (lighting_ != kPixelLitLamps) continue;
        const int lamps = std::min(static_cast<int>(scene.lamps.size()), kMaxLamps);
        surface.set("uLampCount", lamps);
        for (int i = 0; i < lamps; ++i) {
            const Lamp& lamp = scene.lamps[static_cast<std::size_t>(i)];
            // GL addresses the elements of a uniform array by name, so the third lamp's place is
            // set through uLampPosition[2].
            const std::string at = "[" + std::to_string(i) + "]";
            surface.set(("uLampPosition" + at).c_str(), lamp.position);
            surface.set(("uLampDirection" + at).c_str(), lamp.direction);
            surface.set(("uLampColor" + at).c_str(), lamp.color);
            surface.set(("uLampRange" + at).c_str(), lamp.range);
            surface.set(("uLampCosOuter" + at).c_str(), lamp.cosOuter);
        }
    }
    if (useShadows) shadowMap_.bindTexture(kShadowUnit);

    // These three remember what the last batch set, to skip repeated changes. Each pass starts
    // afresh, and `offset` can start as false because every pass ends with the polygon offset off.
    int current = -1;
    const GpuTexture* boundTexture = nullptr;
    bool offset = false;
    auto drawBatch = [&](const Batch& batch) {
        const int variant = variantOf(batch);
        // Leaves before any state is touched, so what is remembered still matches GL after a batch
        // is skipped.
        if (programs[variant].state != Program::Built) return;
        if (variant != current) programs[variant].shader.use();
        current = variant;
        if (batch.texture && batch.texture != boundTexture) batch.texture->bind(kBaseTextureUnit);
        if (batch.texture) boundTexture = batch.texture;
        // Sent for each skinned batch, even when the program stays the same, since the next figure
        // may have another palette.
        if (variant == kSkinned || variant == kSkinnedTextured) setBones(programs[variant].shader, scene, batch.bones);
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
        ++mainDraws_;
    };

    if (blend) {
        // See-through meshes test against the opaque depth but do not hide one another.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    // See-through batches keep their order, as blending depends on it and the gathering sorts
    // those items farthest first. Opaque ones may be regrouped to save state changes, because the
    // depth test settles which is in front.
    if (blend)
        for (const Batch& batch : batches) drawBatch(batch);
    else
        for (std::size_t i : stateGroupedOrder(batches)) drawBatch(batches[i]);
    // A decal drawn last would otherwise leave its offset on for the sky and the next pass.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneDrawer::skyPass(const FrameScene& scene) {
    // If the program failed, the background keeps the horizon colour it was cleared to.
    if (!skyReady()) return;
    Shader& sky = sky_.shader;
    // The last batch may have left either winding as the front, so the sky's triangles are drawn
    // without culling.
    glDisable(GL_CULL_FACE);
    // The sky is tested against depth but writes none, so see-through surfaces drawn afterwards
    // are hidden only by opaque ones.
    glDepthMask(GL_FALSE);
    sky.use();
    sky.set("uInverseViewProjection", glm::inverse(scene.projection * scene.view));
    sky.set("uZenith", kZenith);
    sky.set("uHorizon", kHorizon);
    sky.set("uGroundHaze", kGroundHaze);
    sky.set("uTowardSun", scene.towardSun);
    sky.set("uSunColor", scene.sunColor);
    glActiveTexture(GL_TEXTURE0 + kCloudUnit);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao_);
    // Six vertices make the two triangles of each cell, so a grid of 4 by 3 cells would draw 72.
    // The vertex array has no attributes, which leaves the shader to work out the positions.
    glDrawArrays(GL_TRIANGLES, 0, 6 * shaders::kSkyCellsX * shaders::kSkyCellsY);
    ++mainDraws_;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace hb::engine
