#include "engine/render/SceneGather.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/World.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Render.h"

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

const GpuMesh* meshOf(MeshRenderer& renderer, MeshLibrary& meshes) {
    if (auto* filter = renderer.getComponent<MeshFilter>(); filter && filter->mesh)
        return meshes.game(filter->mesh);
    if (const GpuMesh* m = meshes.builtIn(renderer.mesh)) return m;
    static std::set<std::string> reported;  // once per name, not every frame
    if (reported.insert(renderer.mesh).second)
        Log::warning(fmt::format("MeshRenderer on {}: unknown mesh \"{}\"; it is not drawn",
                                 renderer.gameObject().path(), renderer.mesh));
    return nullptr;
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
                       GatherStats* stats) {
    FrameScene scene;
    Camera* camera = Camera::drawing();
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
    GatherStats counted;
    for (Component* c : World::current().components()) {
        if (auto* puffs = dynamic_cast<ParticleSystem*>(c)) {
            gatherPuffs(*puffs, scene, drawDistance);
            continue;
        }
        auto* renderer = dynamic_cast<MeshRenderer*>(c);
        if (!renderer || renderer->state().destroyed || !renderer->isActiveAndEnabled()) continue;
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
        item.color = Vec4(mat.color.r * mat.tintColor.r, mat.color.g * mat.tintColor.g,
                          mat.color.b * mat.tintColor.b, mat.color.a * mat.tintColor.a);
        item.scale = renderer->transform().lossyScale();
        item.pattern = mat.pattern == "grid" ? 1 : mat.pattern == "road" ? 2 : 0;
        item.unlit = mat.unlit;
        const bool seeThrough = item.color.a < 0.999f;
        // The ground and the roads lie flat under everything: nothing is in their shadow.
        item.castShadows = renderer->castShadows && !seeThrough && !mat.unlit && radius <= kLargeRadius &&
                           renderer->mesh != "plane";
        if (item.castShadows && glm::length(centre - shadowFocus) - radius < shadowReach)
            scene.shadowCasters.push_back(item);
        if (item.distance - radius > drawDistance || !sphereVisible(planes, centre, radius)) {
            ++counted.culled;
            continue;
        }
        ++counted.drawn;
        // Near things first so the software rasteriser skips shading what they hide; the
        // ground and roads, which lie behind everything, come last.
        item.order = radius > kLargeRadius ? kLast + item.distance : item.distance;
        (seeThrough ? scene.transparent : scene.opaque).push_back(item);
    }
    std::sort(scene.opaque.begin(), scene.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
    std::sort(scene.transparent.begin(), scene.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    if (stats) *stats = counted;
    return scene;
}

}  // namespace hb::engine
