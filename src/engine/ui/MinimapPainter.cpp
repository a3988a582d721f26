/*
 * Draws the minimap and the compass needles straight into an ImGui draw list. Roads and the
 * vehicle's arrow go through MapFrame, which places map coordinates in the widget's rectangle, and
 * item dots use the map position their MinimapItem already holds. What is drawn later covers what
 * came before, so the order is ground, roads, dots, arrow, border. The two lookup functions tell a
 * caller which objects are map markers and which are compasses.
 */
#include "engine/ui/MinimapPainter.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "engine/World.h"
#include "engine/ui/TextDrawing.h"
#include "platform/Minimap.h"
#include "platform/MinimapCompass.h"
#include "platform/Render.h"

namespace hb::engine::ui {

namespace {

constexpr float kPi = 3.14159265f;

struct MapFrame {
    const Minimap& map;
    Rect r;
    ImVec2 toScreen(const Vec2& m) const {
        // Map coordinates are 0 in the middle and reach 0.5 at the edges, with y up. In a
        // rectangle at x 100 and 200 wide, 0.25 lands at 100 + 200 * 0.75 = 250.
        return {r.x + r.width * (0.5f + m.x), r.y + r.height * (0.5f - m.y)};
    }
    ImVec2 ofWorld(const Vec3& w) const { return toScreen(map.worldToMap(w)); }
};

// Every road box seen from above, as its four ground corners.
void paintRoads(ImDrawList& list, const MapFrame& f, float alpha) {
    World* world = World::currentOrNull();
    if (!world) return;
    const ImU32 road = packColor({0.82f, 0.84f, 0.88f, 0.9f}, alpha);
    for (Component* c : world->componentsOfType(typeid(MeshRenderer), &isComponentOf<MeshRenderer>)) {
        auto* renderer = static_cast<MeshRenderer*>(c);
        if (!renderer->isActiveAndEnabled() || renderer->material.pattern != "road") continue;
        const Mat4 m = renderer->transform().localToWorld();
        ImVec2 corners[4];
        // The corners follow the outline in order, as a convex fill needs; swapping two would
        // cross the edges. Height is left at 0 because the box is seen from above.
        const Vec2 local[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i) corners[i] = f.ofWorld(Vec3(m * Vec4(local[i].x, 0, local[i].y, 1)));
        list.AddConvexPolyFilled(corners, 4, road);
    }
}

void needle(ImDrawList& list, ImVec2 c, float length, float angle, ImU32 tip, ImU32 tail) {
    // `angle` in radians clockwise from screen up.
    const ImVec2 dir(std::sin(angle), -std::cos(angle));
    // The direction turned a quarter, so the two triangles share a base across c. The tail takes
    // the side points in swapped order to wind the same way as the tip.
    const ImVec2 side(-dir.y * length * 0.28f, dir.x * length * 0.28f);
    const ImVec2 front(c.x + dir.x * length, c.y + dir.y * length);
    const ImVec2 back(c.x - dir.x * length, c.y - dir.y * length);
    list.AddTriangleFilled(front, ImVec2(c.x + side.x, c.y + side.y), ImVec2(c.x - side.x, c.y - side.y), tip);
    list.AddTriangleFilled(back, ImVec2(c.x - side.x, c.y - side.y), ImVec2(c.x + side.x, c.y + side.y), tail);
}

}  // namespace

bool isMapMarker(const GameObject& object) {
    // The walk starts at the object itself, so the marker counts as well as its descendants.
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<MinimapItem>()) return true;
    return false;
}

std::vector<const GameObject*> compasses() {
    std::vector<const GameObject*> out;
    World* world = World::currentOrNull();
    if (!world) return out;
    for (Component* c : world->componentsOfType(typeid(Minimap), &isComponentOf<Minimap>))
        if (GameObject* compass = static_cast<Minimap*>(c)->compass.tryGet()) out.push_back(compass);
    for (Component* c : world->componentsOfType(typeid(MinimapCompass), &isComponentOf<MinimapCompass>))
        out.push_back(&c->gameObject());
    return out;
}

void paintMinimap(ImDrawList& list, const Minimap& map, const Rect& r, float alpha, float scale) {
    if (r.width <= 0 || r.height <= 0) return;
    const MapFrame f{map, r};
    // At most a quarter of the shorter side, so a small map keeps straight edges: 32 pixels at
    // scale 1 gives 8, not 10.
    const float round = std::min(10 * scale, std::min(r.width, r.height) / 4);
    list.AddRectFilled({r.x, r.y}, {r.xMax(), r.yMax()}, packColor({0.2f, 0.32f, 0.2f, 0.78f}, alpha), round);
    // Roads and dots can reach past the map's edge. This needs its PopClipRect on every path, so a
    // return added in between would leave the clip on later drawing.
    list.PushClipRect({r.x, r.y}, {r.xMax(), r.yMax()}, true);
    paintRoads(list, f, alpha);
    // The marked objects: bus stops, bays, the trailer.
    for (MinimapItem* item : map.items()) {
        if (!item->gameObject().activeInHierarchy() || !item->onMap) continue;
        const ImVec2 p = f.toScreen(item->mapPosition);
        const float dot = std::max(4.0f, 7 * scale);
        list.AddCircleFilled(p, dot, packColor(item->color, alpha), 16);
        list.AddCircle(p, dot, packColor({0.1f, 0.1f, 0.1f, 0.8f}, alpha), 16, std::max(1.0f, scale));
    }
    // The followed vehicle in the middle, pointing where it heads on the map.
    const float turn = (map.heading - map.mapRotation()) * kPi / 180;
    // The turn above is relative to the map: a heading of 90 on a map rotated by 90 gives 0, an
    // arrow straight up.
    const float size = std::min(r.width, r.height) * 0.07f;
    needle(list, f.toScreen({0, 0}), size, turn, packColor({1, 0.85f, 0.1f, 1}, alpha),
           packColor({1, 0.85f, 0.1f, 0.35f}, alpha));
    list.PopClipRect();
    // Drawn after the clip is popped, or the outer half of the line would be cut off.
    list.AddRect({r.x, r.y}, {r.xMax(), r.yMax()}, packColor({1, 1, 1, 0.75f}, alpha), round, 0, std::max(1.5f, 2 * scale));
}

void paintCompass(ImDrawList& list, const GameObject& object, const Rect& r, float alpha) {
    // The needle object is turned by minus the heading about the screen's axis.
    const float turn = -object.transform.localEulerAngles().z * kPi / 180;
    const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
    // The shorter side sets the disc, so it stays round in an oblong rectangle, and the needle at
    // 0.8 of it stays inside.
    const float radius = std::min(r.width, r.height) / 2;
    list.AddCircleFilled(c, radius, packColor({0.1f, 0.1f, 0.12f, 0.6f}, alpha), 32);
    list.AddCircle(c, radius, packColor({1, 1, 1, 0.8f}, alpha), 32, std::max(1.0f, radius * 0.06f));
    // The needle's red end points north as the vehicle sees it.
    needle(list, c, radius * 0.8f, turn, packColor({0.9f, 0.15f, 0.1f, 1}, alpha), packColor({0.95f, 0.95f, 0.95f, 1}, alpha));
}

}  // namespace hb::engine::ui
