#include "engine/render/SceneGather.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "engine/World.h"
#include "engine/anim/LimbIK.h"
#include "engine/model/Model.h"
#include "engine/render/BodyPaint.h"
#include "engine/render/GeometryDetail.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Render.h"
#include "platform/WorldResets.h"

namespace hb::engine {

namespace {

// The six planes of the view volume, each as (normal, offset) with the inside positive.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    std::array<Vec4, 6> planes;
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

bool sphereVisible(const std::array<Vec4, 6>& planes, const Vec3& centre, float radius) {
    for (const auto& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// A particle system's puffs within the draw distance.
void gatherPuffs(ParticleSystem& system, FrameScene& scene, float drawDistance) {
    if (system.state().destroyed || !system.isActiveAndEnabled()) return;
    const Color& tint = system.startColor;
    for (const Particle& p : system.particles()) {
        if (glm::length(p.position - scene.cameraPosition) > drawDistance) continue;
        scene.puffs.push_back({p.position, system.sizeOf(p), Vec4(tint.r, tint.g, tint.b, system.alphaOf(p))});
    }
}

// What the drawing has already named in the log: unknown built-in meshes, and renderers whose
// model could not be drawn. Each world names its own faults again.
struct DrawingFaults {
    std::set<std::string> unknownMeshes;
    std::set<std::string> models;
};
DrawingFaults& reportedDrawingFaults() {
    static DrawingFaults reported;
    return reported;
}
HB_WORLD_RESET("reported drawing faults", [] { reportedDrawingFaults() = DrawingFaults{}; });

const GpuMesh* meshOf(MeshRenderer& renderer, MeshLibrary& meshes) {
    if (auto* filter = renderer.getComponent<MeshFilter>(); filter && filter->mesh)
        return meshes.game(filter->mesh);
    if (const GpuMesh* m = meshes.builtIn(renderer.mesh)) return m;
    if (reportedDrawingFaults().unknownMeshes.insert(renderer.mesh).second)  // once per name, not every frame
        Log::warning(fmt::format("MeshRenderer on {}: unknown mesh \"{}\"; it is not drawn",
                                 renderer.gameObject().path(), renderer.mesh));
    return nullptr;
}

// A renderer drawing part of a model, with the nodes it leaves to others.
struct ModelUse {
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<const Model> model;
    int node = -1;  // -1 for the whole model
    const GameObject* top = nullptr;
};


// The renderers that draw models this frame; a model that cannot be read is reported once.
std::vector<ModelUse> modelUses(const std::vector<MeshRenderer*>& renderers) {
    std::vector<ModelUse> uses;
    std::set<std::string>& reported = reportedDrawingFaults().models;
    // Each file is asked for once a frame, however many renderers share it.
    std::map<std::string, std::pair<std::shared_ptr<const Model>, std::string>> files;
    for (MeshRenderer* r : renderers) {
        auto [entry, fresh] = files.try_emplace(r->model);
        if (fresh) entry->second.first = cachedModel(modelFile(World::current().assetRoot(), r->model), entry->second.second);
        std::string error = entry->second.second;
        auto model = entry->second.first;
        int node = -1;
        if (model && !r->node.empty() && (node = model->findNode(r->node)) < 0)
            error = fmt::format("model \"{}\" has no node \"{}\"", r->model, r->node);
        if (!error.empty()) {
            if (reported.insert(r->gameObject().path() + "|" + error).second)
                Log::warning(fmt::format("MeshRenderer on {}: {}; it is not drawn", r->gameObject().path(), error));
            continue;
        }
        const GameObject* top = &r->gameObject();
        while (top->parent()) top = top->parent();
        uses.push_back({r, std::move(model), node, top});
    }
    return uses;
}

// The pose a model is drawn in: the clip named like the state of the animator on the object or
// above, or at rest.
std::vector<Mat4> clipPoseOf(const Model& model, Animator* animator) {
    if (model.clips.empty() || !animator) return model.rest;
    const AnimatorState* declared = animator->currentDeclared();
    const std::string state = animator->currentState();
    float t = std::max(animator->stateTime(), 0.0f);
    // A lead-in clip plays once from the state's start, then the state's own clip.
    if (declared && !declared->leadIn.empty())
        if (const ModelClip* lead = model.findClip(declared->leadIn)) {
            if (t < lead->duration) return model.globalPose(lead, t);
            t -= lead->duration;
        }
    const ModelClip* clip = model.findClip(declared && !declared->clip.empty() ? declared->clip : state);
    if (!clip) return model.rest;
    if (clip->duration > 0 && animator->currentLoops()) t = std::fmod(t, clip->duration);
    return model.globalPose(clip, t);
}

// The clip's pose with a skinned figure's hands and feet moved to the goals its animator's IK
// pass set; `modelToWorld` is where the model stands.
std::vector<Mat4> poseOf(const ModelUse& use, const Mat4& modelToWorld) {
    const Model& model = *use.model;
    if (model.clips.empty() && model.skins.empty()) return model.rest;
    Animator* animator = use.renderer->getComponentInParent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return model.rest;
    std::vector<Mat4> pose = clipPoseOf(model, animator);
    if (!model.skins.empty()) applyLimbIK(model, pose, modelToWorld, *animator);
    return pose;
}

// Whether a renderer may stand still at all: nothing on it or above moves it (a body, an
// animator) and it draws no mesh the game builds and changes.
bool standsStill(const MeshRenderer& renderer) {
    return !renderer.getComponentInParent<Rigidbody>() && !renderer.getComponentInParent<Animator>() &&
           !renderer.getComponent<MeshFilter>();
}

void setSun(FrameScene& scene) {
    for (Light* light : findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->lightType != LightType::Directional) continue;
        scene.towardSun = -glm::normalize(light->transform().forward());
        const Color& c = light->color;
        scene.sunColor = Vec3(c.r, c.g, c.b) * light->intensity;
        scene.shadows = light->shadows;
        scene.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
        scene.ambient = light->ambient;
        return;
    }
}

// The lamps that are on, the nearest to the camera first, as many as the surface program takes.
void gatherLamps(FrameScene& scene) {
    for (Light* light : findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->lightType == LightType::Directional) continue;
        if (light->intensity <= 0 || light->range <= 0) continue;
        Lamp lamp;
        lamp.position = light->transform().position();
        lamp.direction = glm::normalize(light->transform().forward());
        lamp.color = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        lamp.range = light->range;
        if (light->lightType == LightType::Spot)
            lamp.cosOuter = std::cos(glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f));
        scene.lamps.push_back(lamp);
    }
    const Vec3 eye = scene.cameraPosition;
    std::stable_sort(scene.lamps.begin(), scene.lamps.end(), [&](const Lamp& a, const Lamp& b) {
        return glm::length(a.position - eye) < glm::length(b.position - eye);
    });
    if (scene.lamps.size() > static_cast<std::size_t>(kMaxLamps)) scene.lamps.resize(kMaxLamps);
}

}  // namespace

FrameScene gatherScene(MeshLibrary& meshes, const QualityProfile& quality, float aspect,
                       GatherStats* stats, FixedCasters* fixed, StillScenery still) {
    return gatherScene(meshes, quality, aspect, stats, fixed, Camera::drawing(), still);
}

FrameScene gatherScene(MeshLibrary& meshes, const QualityProfile& quality, float aspect,
                       GatherStats* stats, FixedCasters* fixed, Camera* camera, StillScenery still) {
    FrameScene scene;
    if (!camera) {
        // Nothing renders without a camera: a black frame says so plainly.
        scene.solidBackground = true;
        scene.background = Vec3(0);
        return scene;
    }
    Camera& cam = *camera;
    const float drawDistance = std::min(cam.farClipPlane, quality.drawDistance);
    scene.projection = cam.projectionMatrix(aspect, drawDistance);
    scene.view = cam.viewMatrix();
    scene.cameraPosition = cam.transform().position();
    scene.cameraForward = cam.transform().forward();
    scene.solidBackground = cam.solidBackground;
    scene.background = Vec3(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b);
    scene.fogStart = drawDistance * 0.35f;
    scene.fogEnd = drawDistance;
    setSun(scene);
    gatherLamps(scene);

    constexpr float kLargeRadius = 60, kLast = 1e6f, kCoarseDistance = 45;
    const auto planes = frustumPlanes(scene.projection * scene.view);
    const Vec3 shadowFocus = scene.cameraPosition + scene.cameraForward * (quality.shadowExtent * 0.6f);
    const float shadowReach = quality.shadowExtent * 1.5f;
    const GeometryDetail& detail = geometryDetail(quality);
    // Half the view's height at one metre away; 0 for a flat camera, where nothing shrinks.
    const float tanHalfView = cam.orthographic ? 0.0f : std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    GatherStats counted;
    if (fixed) fixed->beginFrame();
    if (still.merged && still.update) still.merged->beginFrame();
    // The current renderer's shadow casters: they stay in the fixed layer when the renderer
    // stands still, else those near the view are drawn this frame.
    std::vector<DrawItem> casters;
    std::vector<float> casterRadii;
    auto placeCasters = [&](const MeshRenderer& renderer) {
        if (casters.empty()) return;
        const auto mayStandStill = [&] { return standsStill(renderer); };
        if (!fixed || !fixed->offer(&renderer, mayStandStill, casters))
            for (std::size_t i = 0; i < casters.size(); ++i)
                if (glm::length(Vec3(casters[i].model[3]) - shadowFocus) - casterRadii[i] < shadowReach)
                    scene.shadowCasters.push_back(casters[i]);
        casters.clear();
        casterRadii.clear();
    };
    // Where an item goes: among the renderer's shadow casters, and the opaque or see-through
    // list when it is in view, near enough and large enough to see.
    auto show = [&](DrawItem& item, float radius, bool seeThrough, bool large) {
        const Vec3 centre{item.model[3]};
        const bool tooSmall = !large && radius < detail.smallestOnScreen * tanHalfView * item.distance;
        if (tooSmall || item.distance - radius > drawDistance || !sphereVisible(planes, centre, radius)) {
            ++counted.culled;
            return;
        }
        ++counted.drawn;
        // Near things first so the software rasteriser skips shading what they hide; the
        // ground and roads, which lie behind everything, come last.
        item.order = large ? kLast + item.distance : item.distance;
        (seeThrough ? scene.transparent : scene.opaque).push_back(item);
    };
    // The current renderer's items that may go into the still scenery's merged meshes, held
    // until all its items are known: merged when it stands still, else drawn by themselves.
    // `pendingWhole` carries each with its full-detail mesh, as it is merged whatever the distance.
    std::vector<DrawItem> pending, pendingWhole;
    std::vector<float> pendingRadii;
    // `whole` is the item's mesh in full detail (a far built-in shape is drawn with fewer facets).
    auto submit = [&](DrawItem& item, float radius, bool seeThrough, bool large, const GpuMesh* whole) {
        if (item.castShadows) {
            casters.push_back(item);
            casterRadii.push_back(radius);
        }
        if (still.merged && !seeThrough && !large && mergeable(item) && whole && whole->source()) {
            pending.push_back(item);
            pendingWhole.push_back(item);
            pendingWhole.back().mesh = whole;
            pendingRadii.push_back(radius);
            return;
        }
        show(item, radius, seeThrough, large);
    };
    auto placeMerged = [&](const MeshRenderer& renderer) {
        if (pending.empty()) return;
        const auto mayStandStill = [&] { return standsStill(renderer); };
        const bool held = still.update ? still.merged->offer(&renderer, mayStandStill, pendingWhole)
                                       : still.merged->holds(&renderer);
        if (held) counted.merged += static_cast<int>(pending.size());
        else
            for (std::size_t i = 0; i < pending.size(); ++i) show(pending[i], pendingRadii[i], false, false);
        pending.clear();
        pendingWhole.clear();
        pendingRadii.clear();
    };
    auto colorOf = [](const Material& mat) {
        return Vec4(mat.color.r * mat.tintColor.r, mat.color.g * mat.tintColor.g, mat.color.b * mat.tintColor.b,
                    mat.color.a * mat.tintColor.a);
    };
    std::vector<MeshRenderer*> withModels;
    for (Component* c : World::current().components()) {
        if (auto* puffs = dynamic_cast<ParticleSystem*>(c)) {
            gatherPuffs(*puffs, scene, drawDistance);
            continue;
        }
        auto* renderer = dynamic_cast<MeshRenderer*>(c);
        if (!renderer || renderer->state().destroyed || !renderer->isActiveAndEnabled()) continue;
        if (!renderer->model.empty()) {
            withModels.push_back(renderer);
            continue;
        }
        const GpuMesh* mesh = meshOf(*renderer, meshes);
        if (!mesh) continue;
        DrawItem item;
        item.mesh = mesh;
        item.model = renderer->transform().localToWorld();
        const Vec3 centre{item.model[3]};
        const float radius = mesh->boundingRadius() * maxScale(item.model);
        item.distance = glm::length(centre - scene.cameraPosition);
        // Far round shapes with fewer facets: the software renderer shades every vertex.
        if (item.distance - radius > kCoarseDistance && !renderer->getComponent<MeshFilter>())
            item.mesh = meshes.builtIn(renderer->mesh, true);
        const Material& mat = renderer->material;
        item.color = colorOf(mat);
        item.scale = renderer->transform().lossyScale();
        item.pattern = mat.pattern == "grid" ? 1 : mat.pattern == "road" ? 2 : 0;
        item.unlit = mat.unlit;
        // Bay markings are painted on the ground whatever their scene says.
        item.decal = mat.decal || renderer->mesh == "baymarking";
        const bool seeThrough = item.color.a < 0.999f;
        // The ground and the roads lie flat under everything: nothing is in their shadow.
        item.castShadows = renderer->castShadows && !seeThrough && !mat.unlit && radius <= kLargeRadius &&
                           renderer->mesh != "plane";
        submit(item, radius, seeThrough, radius > kLargeRadius, mesh);
        // Shadows keep the full shape: the sun sees it from everywhere at once.
        if (item.castShadows) casters.back().mesh = mesh;
        placeCasters(*renderer);
        placeMerged(*renderer);
    }

    // Models: each renderer draws its node and the nodes below it that no other renderer of the
    // same model under the same top object has taken.
    const std::vector<ModelUse> uses = modelUses(withModels);
    std::map<std::pair<const GameObject*, const Model*>, std::set<int>> taken;
    for (const ModelUse& use : uses)
        if (use.node >= 0) taken[{use.top, use.model.get()}].insert(use.node);
    for (const ModelUse& use : uses) {
        const Model& model = *use.model;
        const GpuModel& gpu = meshes.model(use.model);
        const std::set<int>& others = taken[{use.top, use.model.get()}];
        MeshRenderer& renderer = *use.renderer;
        const Mat4 objectWorld = renderer.transform().localToWorld();
        // The drawn node, at rest, sits at the object: the model is seen from that node's frame,
        // and a clip moving the node (a door swinging open) shows as motion from there.
        const Mat4 frame = objectWorld * (use.node >= 0 ? glm::inverse(model.rest[static_cast<std::size_t>(use.node)]) : Mat4(1));
        const std::vector<Mat4> pose = poseOf(use, frame);
        const Material& mat = renderer.material;
        const Vec4 tint = colorOf(mat);
        const Vec3 scale = renderer.transform().lossyScale();
        // At rest the sun sees the renderer's opaque parts as one mesh, not one draw a part.
        const GpuMesh* restCaster = nullptr;
        float restRadius = 0;
        if (renderer.castShadows && !mat.unlit && tint.a >= 0.999f && pose == model.rest)
            if ((restCaster = meshes.restCaster(use.model, use.node, others))) {
                restRadius = restCaster->boundingRadius() * maxScale(frame);
                if (restRadius > kLargeRadius) restCaster = nullptr;
            }
        std::vector<int> open = use.node >= 0 ? std::vector<int>{use.node} : model.roots;
        while (!open.empty()) {
            const int n = open.back();
            open.pop_back();
            const ModelNode& node = model.nodes[static_cast<std::size_t>(n)];
            for (int c : node.children)
                if (!others.count(c)) open.push_back(c);
            if (node.mesh < 0) continue;
            const auto& parts = model.meshes[static_cast<std::size_t>(node.mesh)].primitives;
            int palette = -1;
            if (node.skin >= 0) {
                // Bones move the mesh from its bind pose; the node's own place does not count.
                const ModelSkin& skin = model.skins[static_cast<std::size_t>(node.skin)];
                auto& bones = scene.bonePalettes.emplace_back();
                for (std::size_t j = 0; j < skin.joints.size(); ++j)
                    bones.push_back(pose[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBind[j]);
                palette = static_cast<int>(scene.bonePalettes.size() - 1);
            }
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const GpuMesh* mesh = gpu.meshes[static_cast<std::size_t>(node.mesh)][k].get();
                if (mesh->empty()) continue;
                const ModelPrimitive& part = parts[k];
                DrawItem item;
                item.mesh = mesh;
                const bool skinned = palette >= 0 && mesh->skinned();
                item.model = skinned ? frame : frame * pose[static_cast<std::size_t>(n)];
                item.bones = skinned ? palette : -1;
                const ModelMaterial* m =
                    part.material >= 0 ? &model.materials[static_cast<std::size_t>(part.material)] : nullptr;
                item.color = m ? tint * m->baseColor : tint;
                if (m && m->texture >= 0) item.texture = gpu.textures[static_cast<std::size_t>(m->texture)].get();
                if (m && mat.bodyPaint) paintBodyPart(item, *m, tint, use.model, meshes);
                if (m) item.emissive = m->emissive;
                item.scale = scale;
                item.pattern = mat.pattern == "grid" ? 1 : mat.pattern == "road" ? 2 : 0;
                item.unlit = mat.unlit;
                item.decal = mat.decal;
                // A figure's limbs swing beyond its bind pose: a wider sphere keeps it in view.
                const float radius = mesh->boundingRadius() * maxScale(item.model) * (skinned ? 1.5f : 1.0f) +
                                     (skinned ? 0.5f : 0.0f);
                item.distance = glm::length(Vec3(item.model[3]) - scene.cameraPosition);
                const bool seeThrough = item.color.a < 0.999f || (m && m->blend);
                item.castShadows = renderer.castShadows && !seeThrough && !mat.unlit && radius <= kLargeRadius &&
                                   !(skinned && item.distance > detail.figureShadowDistance) && !restCaster;
                submit(item, radius, seeThrough, radius > kLargeRadius, mesh);
            }
        }
        if (restCaster) {
            DrawItem whole;
            whole.mesh = restCaster;
            whole.model = frame;
            casters.push_back(whole);
            casterRadii.push_back(restRadius);
        }
        placeCasters(renderer);
        placeMerged(renderer);
    }
    if (still.merged) {
        if (still.update) still.merged->endFrame();
        // Each merged mesh is culled as a whole: a cell of the ground is small beside the view.
        for (const MergedMesh* merged : still.merged->meshes()) {
            const float distance = glm::length(merged->centre - scene.cameraPosition);
            if (distance - merged->radius > drawDistance || !sphereVisible(planes, merged->centre, merged->radius))
                continue;
            DrawItem item;
            item.mesh = merged->mesh.get();
            item.texture = merged->texture;
            item.decal = merged->decal;
            item.castShadows = false;
            item.distance = distance;
            item.order = std::max(distance - merged->radius, 0.0f);
            scene.opaque.push_back(item);
            ++counted.mergedMeshes;
        }
    }
    if (fixed) {
        fixed->endFrame();
        scene.fixedCasters = fixed->casters();
        scene.fixedVersion = fixed->version();
        counted.fixedCasters = fixed->members();
    }
    std::sort(scene.opaque.begin(), scene.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
    std::sort(scene.transparent.begin(), scene.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    if (stats) *stats = counted;
    return scene;
}

}  // namespace hb::engine
