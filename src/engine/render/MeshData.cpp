/*
 * Builds indexed triangles that face a given way and measures a mesh's reach from its own origin.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace hb::engine {

void MeshData::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    const Vec3 face = glm::cross(vertices[b].position - vertices[a].position,
                                 vertices[c].position - vertices[a].position);
    // With a at the origin, b on x and c on y, face points along +z; an outward of -z swaps b and
    // c.
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal,
                    const Vec3& color) {
    auto ia = add(a, normal, color), ib = add(b, normal, color);
    auto ic = add(c, normal, color), id = add(d, normal, color);
    // Both triangles share the diagonal from a to c, so the corners must be given in order round
    // the edge.
    triangle(ia, ib, ic, normal);
    triangle(ia, ic, id, normal);
}

float MeshData::boundingRadius() const {
    float r = 0;
    for (const auto& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

}  // namespace hb::engine
