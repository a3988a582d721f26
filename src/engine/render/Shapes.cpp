/*
 * Builds simple meshes in code, such as box, wheel, traffic cone and road markings, about one unit
 * in size and mostly centred on the origin. Flat outlines go through extrude, round bodies through
 * revolve or a loop over segments, and wheel faces through ring. These append vertices and
 * triangles to a MeshData that the builder starts empty and returns, so the builders share no
 * state. byName and coarseByName turn a name into a builder call, at default or reduced detail.
 */
#include "engine/render/Shapes.h"

#include <cmath>

namespace hb::engine::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// A prism: the outline (in XZ, any winding, convex parts listed as fans from `fans`) extruded
// from y0 to y1, with flat top, bottom and side walls.
void extrude(MeshData& m, const std::vector<Vec2>& outline, const std::vector<std::vector<int>>& fans,
             float y0, float y1, const Vec3& color = {1, 1, 1}) {
    // Bottom cap first, then top. A fan of n indices gives n - 2 triangles round its first point:
    // {0, 1, 2, 6} becomes 0-1-2 and 0-2-6. A fan must therefore be convex, and a concave outline
    // needs several.
    for (int side = 0; side < 2; ++side) {
        float y = side ? y1 : y0;
        Vec3 n{0, side ? 1.0f : -1.0f, 0};
        for (const auto& fan : fans) {
            std::vector<std::uint32_t> ids;
            for (int i : fan) ids.push_back(m.add({outline[i].x, y, outline[i].y}, n, color));
            for (std::size_t i = 1; i + 1 < ids.size(); ++i) m.triangle(ids[0], ids[i], ids[i + 1], n);
        }
    }
    Vec2 centre{0, 0};
    for (auto& p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    // The modulo closes the outline by joining the last point to the first. Neighbouring points
    // must differ, since a zero-length edge has no direction to normalise.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vec2 edge = b - a;
        Vec3 n = glm::normalize(Vec3(edge.y, 0, -edge.x));
        Vec2 mid = (a + b) * 0.5f;
        if (glm::dot(Vec2(n.x, n.z), mid - centre) < 0) n = -n;  // outlines may be concave
        m.quad({a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}, n, color);
    }
}

// A band of a sphere-like surface of revolution round Y: rings from the south pole to the north
// pole, with the upper half raised by `stretch` and the lower lowered by it (capsules).
void revolve(MeshData& m, int segments, int rings, float radius, float stretch) {
    // Indices are counted from here, so the surface can be added to a mesh that already holds
    // vertices.
    std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    int rows = rings + 2;  // the equator appears twice, once for each half
    for (int r = 0; r < rows; ++r) {
        // With 6 rings there are 8 rows: rows 0 to 3 take rings 0 to 3, and rows 4 to 7 take rings
        // 3 to 6. Rows 3 and 4 both lie on the equator, one lowered and one raised. This needs an
        // even number of rings, as an odd one would put the split off the equator.
        int ring = r <= rings / 2 ? r : r - 1;
        float lat = -kPi / 2 + kPi * static_cast<float>(ring) / static_cast<float>(rings);
        float lift = r <= rings / 2 ? -stretch : stretch;
        // One vertex more than there are segments: the last column repeats the first position, so
        // no quad has to wrap round. This makes the row stride segments + 1, which the index
        // helper below relies on.
        for (int s = 0; s <= segments; ++s) {
            float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            m.add(n * radius + Vec3(0, lift, 0), n);
        }
    }
    auto at = [&](int r, int s) { return first + static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 out = m.vertices[at(r, s)].normal + m.vertices[at(r + 1, s + 1)].normal;
            // Opposite corners can cancel out, as on the equator with only two segments, where
            // their normals point opposite ways. One corner's normal then stands in.
            if (glm::length(out) < 1e-4f) out = m.vertices[at(r, s)].normal;
            m.triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1), out);
            m.triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1), out);
        }
}

// A disc or ring in the plane x = `x`, facing `facing` (+1 or -1 along X).
void ring(MeshData& m, int segments, float x, float inner, float outer, float facing,
          const Vec3& colorA, const Vec3& colorB, int stripes) {
    Vec3 n{facing, 0, 0};
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        // Integer division sorts segments into stripes. With 10 segments and 6 stripes, segments 0
        // and 1 fall in stripe 0, 2 and 3 in stripe 1, and 4 alone in stripe 2, so stripes may
        // differ in width. Zero stripes gives colorA throughout.
        Vec3 color = stripes > 0 && (s * stripes / segments) % 2 ? colorB : colorA;
        Vec3 p0{x, std::sin(a0) * outer, std::cos(a0) * outer};
        Vec3 p1{x, std::sin(a1) * outer, std::cos(a1) * outer};
        Vec3 q1{x, std::sin(a1) * inner, std::cos(a1) * inner};
        // With an inner radius of 0 both inner corners meet at the centre and the quad narrows to
        // a triangle, which is how a full disc is made.
        Vec3 q0{x, std::sin(a0) * inner, std::cos(a0) * inner};
        m.quad(p0, p1, q1, q0, n, color);
    }
}

}  // namespace

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    m.quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    m.quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    m.quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    m.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    m.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    m.quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

// Each segment adds its own 10 vertices, 4 for the wall and 3 for each cap, because the rims need
// a radial normal for the wall and a vertical one for the caps. Use at least three segments: with
// two, n0 and n1 are opposite and their sum gives no direction.
MeshData cylinder(int segments) {
    MeshData m;
    const float r = 0.5f, h = 0.5f;
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        auto b0 = m.add(n0 * r + Vec3(0, -h, 0), n0), b1 = m.add(n1 * r + Vec3(0, -h, 0), n1);
        auto t1 = m.add(n1 * r + Vec3(0, h, 0), n1), t0 = m.add(n0 * r + Vec3(0, h, 0), n0);
        m.triangle(b0, b1, t1, n0 + n1);
        m.triangle(b0, t1, t0, n0 + n1);
        for (float y : {-h, h}) {
            Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
            auto c = m.add({0, y, 0}, n), p0 = m.add(n0 * r + Vec3(0, y, 0), n);
            auto p1 = m.add(n1 * r + Vec3(0, y, 0), n);
            m.triangle(c, p0, p1, n);
        }
    }
    return m;
}

MeshData sphere(int segments, int rings) {
    MeshData m;
    revolve(m, segments, rings, 0.5f, 0);
    return m;
}

// The halves of a sphere of radius 0.5 are moved 0.5 up and down, so the capsule reaches from y =
// -1 to 1. The band between the two equator rows becomes its straight wall.
MeshData capsule(int segments, int rings) {
    MeshData m;
    revolve(m, segments, rings, 0.5f, 0.5f);
    return m;
}

MeshData plane() {
    MeshData m;
    m.quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

MeshData arrow() {
    MeshData m;
    // Shaft then head, pointing along +Z.
    std::vector<Vec2> outline{{-0.12f, -0.5f}, {0.12f, -0.5f}, {0.12f, 0.05f}, {0.3f, 0.05f},
                              {0, 0.5f},       {-0.3f, 0.05f}, {-0.12f, 0.05f}};
    // The outline is concave where head meets shaft, so the caps are split into the shaft's four
    // points and the head's triangle.
    extrude(m, outline, {{0, 1, 2, 6}, {3, 4, 5}}, -0.05f, 0.05f);
    return m;
}

MeshData bayMarking() {
    MeshData m;
    const float w = 0.06f, h = 0.5f, y0 = 0, y1 = 0.02f;
    auto slab = [&](float x0, float z0, float x1, float z1) {
        extrude(m, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, {{0, 1, 2, 3}}, y0, y1);
    };
    slab(-h, -h, h, -h + w);          // near edge
    slab(-h, h - w, h, h);            // far edge
    // The side strips stop short by w at both ends, so they meet the near and far edges without
    // overlapping them in the same plane.
    slab(-h, -h + w, -h + w, h - w);  // left
    slab(h - w, -h + w, h, h - w);    // right
    // Hatched band inside the far edge: where the vehicle's nose should stop.
    const float zLow = 0.3f, zHigh = h - w - 0.02f, slant = 0.06f;
    // Stripes start 0.16 apart and are 0.06 wide. The last starts at x = 0.24 and, with its slant,
    // ends at 0.36, clear of the right strip at 0.44.
    for (int i = 0; i < 5; ++i) {
        float x = -0.4f + 0.16f * static_cast<float>(i);
        extrude(m, {{x, zLow}, {x + 0.06f, zLow}, {x + 0.06f + slant, zHigh}, {x + slant, zHigh}},
                {{0, 1, 2, 3}}, y0, y1);
    }
    return m;
}

MeshData chevron() {
    MeshData m;
    // Two slanted arms meeting at the tip, pointing along +Z: the "this way" road marking.
    std::vector<Vec2> outline{{-0.5f, -0.5f}, {0, 0}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}};
    // Each arm is a convex four-point fan, and the two share the line from the notch (1) to the
    // tip (4).
    extrude(m, outline, {{0, 1, 4, 5}, {1, 2, 3, 4}}, -0.05f, 0.05f);
    return m;
}

MeshData cone(int segments) {
    MeshData m;
    // A traffic cone: a pointed cone on a square foot, 1 high, 1 across the foot.
    const float r = 0.38f, foot = 0.08f, y0 = -0.5f, y1 = 0.5f;
    // Radius over height, 0.38 / 0.92 or about 0.41, is the upward part of a normal whose outward
    // part is 1, which makes it perpendicular to the slanting side.
    const float slope = r / (y1 - (y0 + foot));
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        Vec3 n0 = glm::normalize(d0 + Vec3(0, slope, 0)), n1 = glm::normalize(d1 + Vec3(0, slope, 0));
        auto b0 = m.add(d0 * r + Vec3(0, y0 + foot, 0), n0);
        auto b1 = m.add(d1 * r + Vec3(0, y0 + foot, 0), n1);
        // The tip is added again for each segment, since a single shared vertex could not hold a
        // normal for every side.
        auto top = m.add({0, y1, 0}, glm::normalize(n0 + n1));
        m.triangle(b0, b1, top, n0 + n1);
    }
    // The foot reaches 0.5 from the centre and the cone only 0.38, so its top covers the cone's
    // open base.
    extrude(m, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {{0, 1, 2, 3}}, y0, y0 + foot,
            {0.75f, 0.75f, 0.75f});
    return m;
}

// The axle runs along X. The tread is 0.4 wide and has radial normals, while the side faces get
// vertices of their own with normals along the axle.
MeshData wheel(int segments) {
    MeshData m;
    const float r = 0.5f, hub = 0.3f, half = 0.2f;
    const Vec3 tyre{0.13f, 0.13f, 0.14f}, rim{0.78f, 0.78f, 0.8f}, spoke{0.45f, 0.45f, 0.48f};
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        Vec3 n0{0, std::sin(a0), std::cos(a0)}, n1{0, std::sin(a1), std::cos(a1)};
        auto p0 = m.add(n0 * r + Vec3(-half, 0, 0), n0, tyre);
        auto p1 = m.add(n1 * r + Vec3(-half, 0, 0), n1, tyre);
        auto p2 = m.add(n1 * r + Vec3(half, 0, 0), n1, tyre);
        auto p3 = m.add(n0 * r + Vec3(half, 0, 0), n0, tyre);
        m.triangle(p0, p1, p2, n0 + n1);
        m.triangle(p0, p2, p3, n0 + n1);
    }
    for (float side : {-1.0f, 1.0f}) {
        ring(m, segments, side * half, hub, r, side, tyre, tyre, 0);
        // The hub with alternating spokes so that the wheel is seen to turn.
        ring(m, segments, side * half * 0.9f, 0, hub, side, rim, spoke, 6);
    }
    return m;
}

// Names must match exactly, in lower case. An unknown name returns false and leaves `out` as it
// was.
bool byName(const std::string& name, MeshData& out) {
    if (name == "box") out = box();
    else if (name == "cylinder") out = cylinder();
    else if (name == "sphere") out = sphere();
    else if (name == "capsule") out = capsule();
    else if (name == "plane") out = plane();
    else if (name == "arrow") out = arrow();
    else if (name == "baymarking") out = bayMarking();
    else if (name == "wheel") out = wheel();
    else if (name == "chevron") out = chevron();
    else if (name == "cone") out = cone();
    else return false;
    return true;
}

// Only the round shapes have a coarse form. False therefore also comes back for names byName
// knows, such as box, with `out` untouched. The 6 rings keep the even count revolve needs.
bool coarseByName(const std::string& name, MeshData& out) {
    if (name == "cylinder") out = cylinder(10);
    else if (name == "sphere") out = sphere(10, 6);
    else if (name == "capsule") out = capsule(10, 6);
    else if (name == "wheel") out = wheel(10);
    else if (name == "cone") out = cone(10);
    else return false;
    return true;
}

}  // namespace hb::engine::shapes
