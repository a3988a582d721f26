// Mesh renderers, materials, cameras and lights: their fields and the camera's matrices.
#include "platform/Render.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/WorldResets.h"

namespace hb {

// ---- material ---------------------------------------------------------------------------

void Material::setColor(const std::string& property, const Color& c) {
    // The two built-in names write the described fields, so setting them here or through the field
    // is the same; other names land in the map.
    if (property == "_Color") color = c;
    else if (property == "_TintColor") tintColor = c;
    else extra_[property] = c;
}

Color Material::getColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_TintColor") return tintColor;
    auto it = extra_.find(property);
    // A name never set reads as black and is not added to the map, so hasProperty still says false
    // for it afterwards.
    return it == extra_.end() ? Color::black() : it->second;
}

bool Material::hasProperty(const std::string& property) const {
    return property == "_Color" || property == "_TintColor" || extra_.count(property) > 0;
}

// Colours kept under other names in extra_ are not among the described fields.
void Material::describe(Describer<Material>& d) {
    d.field("color", &Material::color);
    d.field("tintColor", &Material::tintColor);
    d.field("unlit", &Material::unlit);
    d.field("pattern", &Material::pattern);
    d.field("decal", &Material::decal);
    d.field("bodyPaint", &Material::bodyPaint);
}
HB_RECORD(Material);

// ---- meshes -----------------------------------------------------------------------------

void Mesh::recalculateNormals() {
    // Starts every vertex at zero, because the loop below adds to these; earlier normals are
    // dropped and the array takes the vertex count.
    normals.assign(vertices.size(), Vec3(0));
    // Stops before an incomplete last triple: with 7 indices it handles those at 0 and 3, and
    // leaves the seventh alone.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        auto a = static_cast<std::size_t>(triangles[t]);
        auto b = static_cast<std::size_t>(triangles[t + 1]);
        auto c = static_cast<std::size_t>(triangles[t + 2]);
        // A negative index has become a huge unsigned number by the casts above, so this one test
        // skips it as well as an index past the end.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Triangles wind clockwise seen from their front, so this cross product faces out.
        Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is added at its full length, twice the triangle's area, so larger
        // triangles pull a shared vertex's normal more strongly.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex that no triangle uses, or whose sums cancel out, has length zero; normalising that
    // would give NaN, so it points up instead.
    for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    markChanged();
}

HB_COMPONENT(MeshFilter);

const std::vector<std::string>& MeshRenderer::builtInMeshes() {
    static const std::vector<std::string> names{"box",   "cylinder",   "sphere", "capsule",
                                                "plane", "arrow", "baymarking", "wheel",
                                                "chevron", "cone"};
    return names;
}

void MeshRenderer::describe(Describer<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh);
    d.field("material", &MeshRenderer::material);
    d.field("castShadows", &MeshRenderer::castShadows);
    d.field("model", &MeshRenderer::model);
    d.field("node", &MeshRenderer::node);
}
HB_COMPONENT(MeshRenderer);

// ---- camera -----------------------------------------------------------------------------

namespace {
constexpr float kLaunchAspect = 1.6f;
// One aspect for all cameras: setAspect writes it and worldToViewportPoint reads it.
float gAspect = kLaunchAspect;
// Until a new world's drawing gives its frame size, cameras project at the launch shape.
HB_WORLD_RESET("camera aspect", [] { gAspect = kLaunchAspect; });
}  // namespace

float Camera::aspect() { return gAspect; }
// Zero, a negative number or NaN falls back to the launch shape, so the projection never divides
// by a zero aspect.
void Camera::setAspect(float a) { gAspect = a > 0 ? a : kLaunchAspect; }

Camera* Camera::main() {
    for (GameObject* o : findObjectsWithTag("MainCamera"))
        if (auto* cam = o->getComponent<Camera>(); cam && cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

// The strict comparison keeps the first camera found when depths are equal. The tag plays no part,
// so this can be a different camera from main().
Camera* Camera::drawing() {
    Camera* best = nullptr;
    for (Camera* cam : findObjectsOfType<Camera>())
        if (cam->isActiveAndEnabled() && (!best || cam->depth > best->depth)) best = cam;
    return best;
}

Mat4 Camera::projectionMatrix(float aspectRatio, float farLimit) const {
    // Keeps the near plane at 0.01 or more and the far plane at least 0.01 beyond it, since equal
    // planes would divide by zero. With near 0.3 and far 1000, a limit of 250 gives 250, while a
    // limit of 0.1 gives 0.31.
    float nearZ = std::max(nearClipPlane, 0.01f);
    float farZ = std::max(std::min(farClipPlane, farLimit), nearZ + 0.01f);
    if (orthographic) {
        // Size 5 at aspect 1.6 gives h = 5 and w = 8, a view 16 wide and 10 high.
        float h = orthographicSize, w = h * aspectRatio;
        return glm::ortho(-w, w, -h, h, nearZ, farZ);
    }
    // At 0 or 180 degrees the tangent of the half angle gives no usable matrix, hence the clamp.
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad;
    return glm::perspective(fov, aspectRatio, nearZ, farZ);
}

// Built from position and rotation only; the object's scale is left out so that a scaled parent
// does not stretch the view.
Mat4 Camera::viewMatrix() const {
    // The game's cameras look along +Z; OpenGL's look along -Z, so mirror Z after the inverse.
    Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    Vec4 eye = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix(aspect()) * eye;
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    // Maps -1..1 to 0..1: a point 10 metres straight ahead gives (0.5, 0.5, 10).
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

void Camera::describe(Describer<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("nearClipPlane", &Camera::nearClipPlane);
    d.field("farClipPlane", &Camera::farClipPlane);
    d.field("depth", &Camera::depth);
    d.field("orthographic", &Camera::orthographic);
    d.field("orthographicSize", &Camera::orthographicSize);
    d.field("backgroundColor", &Camera::backgroundColor);
    d.field("solidBackground", &Camera::solidBackground);
}
HB_COMPONENT(Camera);

// ---- light ------------------------------------------------------------------------------

void Light::describe(Describer<Light>& d) {
    d.field("lightType", &Light::lightType);
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("shadows", &Light::shadows);
    d.field("shadowStrength", &Light::shadowStrength);
    d.field("ambient", &Light::ambient);
    d.field("range", &Light::range);
    d.field("spotAngle", &Light::spotAngle);
}
HB_COMPONENT(Light);

}  // namespace hb
