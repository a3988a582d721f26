/*
 * Decides which materials of a model take the vehicle's paint and works out the resulting colours.
 * paintBodyPart sets a draw item's colour by the material's name prefix, and for a livery it asks
 * MeshLibrary for a painted picture. repaintLivery makes such a picture on the CPU: it finds the
 * body colour by counting similar texels, then recolours the texels that are shades of it.
 */
#include "engine/render/BodyPaint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/render/MeshLibrary.h"

namespace hb::engine {

bool isBodyPaintMaterial(const std::string& name) { return name.rfind("body", 0) == 0; }
bool isLiveryMaterial(const std::string& name) { return name.rfind("livery", 0) == 0; }

namespace {

// The colour most of the picture shows, averaged over the texels of its commonest bin.
Vec3 commonestColour(const ModelTexture& t) {
    std::map<int, std::pair<int, Vec3>> bins;
    for (std::size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
        // Keeps the top five bits of each channel, so near-equal colours share a bin: (200, 16,
        // 24) becomes 25, 2, 3 and key 25667.
        const int key = (t.rgba[i] >> 3) << 10 | (t.rgba[i + 1] >> 3) << 5 | (t.rgba[i + 2] >> 3);
        auto& [count, sum] = bins[key];
        ++count;
        sum += Vec3(t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]) / 255.0f;
    }
    const auto most = std::max_element(bins.begin(), bins.end(),
                                       [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    // An empty picture has no bins and counts as white.
    return most == bins.end() ? Vec3(1) : most->second.second / static_cast<float>(most->second.first);
}

// The clamp matters because a shade above 1 can push paint past full: 0.9 * 1.4 = 1.26 is stored
// as 255.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

ModelTexture repaintLivery(const ModelTexture& livery, Vec3 paint) {
    ModelTexture out = livery;
    const Vec3 body = commonestColour(livery);
    const float bodyLength2 = glm::dot(body, body);
    // A nearly black body has no usable direction, and dividing by its squared length would blow
    // up the shades.
    if (bodyLength2 < 1e-4f) return out;
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const Vec3 texel = Vec3(out.rgba[i], out.rgba[i + 1], out.rgba[i + 2]) / 255.0f;
        // The texel as a shade of the body colour: how bright, and how far off that shade it is.
        const float shade = glm::dot(texel, body) / bodyLength2;
        // With body (0.8, 0, 0), texel (0.4, 0, 0) has shade 0.5 and no offset, so it is painted;
        // white has shade 1.25 but lies 1.41 off, so it stays.
        if (shade < 0.5f || shade > 1.4f || glm::length(texel - body * shade) > 0.08f) continue;
        const Vec3 painted = paint * shade;
        out.rgba[i] = byte(painted.r);
        out.rgba[i + 1] = byte(painted.g);
        out.rgba[i + 2] = byte(painted.b);
    }
    return out;
}

void paintBodyPart(DrawItem& item, const ModelMaterial& material, const Vec4& paint,
                   const std::shared_ptr<const Model>& model, MeshLibrary& meshes) {
    const Vec4& own = material.baseColor;
    if (isBodyPaintMaterial(material.name)) {
        item.color = Vec4(Vec3(paint), own.a * paint.a);
        return;
    }
    item.color = Vec4(Vec3(own), own.a * paint.a);
    // A null result leaves the item's texture as it was.
    if (isLiveryMaterial(material.name) && material.texture >= 0)
        if (const GpuTexture* painted = meshes.paintedTexture(model, material.texture, Vec3(paint)))
            item.texture = painted;
}

}  // namespace hb::engine
