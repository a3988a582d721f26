#pragma once
// Triangles on the CPU side, before they go to the graphics card: position, normal, a vertex
// colour that multiplies the material colour (so one mesh can carry a dark tyre and a grey hub)
// and texture coordinates; a skinned mesh also carries up to four bones and weights a vertex.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace hb::engine {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec3 color{1, 1, 1};
    Vec2 uv{0, 0};
};

// The bones that move a vertex of a skinned mesh (indices into its skin's joints) and how much.
struct SkinWeights {
    float joints[4] = {0, 0, 0, 0};
    float weights[4] = {1, 0, 0, 0};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SkinWeights> skin;  // empty, or one per vertex

    std::uint32_t add(const Vec3& position, const Vec3& normal, const Vec3& color = {1, 1, 1}) {
        vertices.push_back({position, normal, color, {0, 0}});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // A triangle wound so that it faces `outward` (clockwise seen from the front, the game's
    // winding), whatever order the corners come in.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward);
    // A flat quad with corners in order round its edge and one normal.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal,
              const Vec3& color = {1, 1, 1});
    // Radius of the sphere round the origin that holds every vertex (for culling).
    float boundingRadius() const;
};

}  // namespace hb::engine
