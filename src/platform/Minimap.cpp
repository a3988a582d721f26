/*
 * Keeps the map's centre, heading and marker objects in step with the scene. Each lateUpdate first
 * reads the followed object, then looks for new marked objects if the marker count has moved, and
 * last places every marker through worldToMap. That order matters, since the placing uses the
 * centre and heading just read. The list markers_ ties each marked object to its marker and is
 * what refreshMarkers checks to avoid making a second one.
 */
#include "platform/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/MinimapCompass.h"

namespace hb {

void MinimapMarker::describe(Describer<MinimapMarker>& d) {
    d.field("color", &MinimapMarker::color);
    d.field("icon", &MinimapMarker::icon);
}
HB_COMPONENT(MinimapMarker);

void MinimapItem::describe(Describer<MinimapItem>& d) {
    d.field("source", &MinimapItem::source);
    d.field("color", &MinimapItem::color);
    d.field("icon", &MinimapItem::icon);
    d.field("mapPosition", &MinimapItem::mapPosition);
    d.field("onMap", &MinimapItem::onMap);
}
HB_COMPONENT(MinimapItem);

// centre and heading are listed although follow() overwrites them every frame. The marker list and
// the last seen count are not.
void Minimap::describe(Describer<Minimap>& d) {
    d.field("target", &Minimap::target);
    d.field("compass", &Minimap::compass);
    d.field("size", &Minimap::size);
    d.field("rotateWithTarget", &Minimap::rotateWithTarget);
    d.field("markerItem", &Minimap::markerItem);
    d.field("markerName", &Minimap::markerName);
    d.field("centre", &Minimap::centre);
    d.field("heading", &Minimap::heading);
    d.op("refreshMarkers", &Minimap::refreshMarkers);
}
HB_COMPONENT(Minimap);

void Minimap::setTarget(GameObject* followed) {
    target = Ref<GameObject>(followed);
    // Reads the new target at once, so conversions made before the next lateUpdate already use it.
    follow();
}

Vec2 Minimap::worldToMap(const Vec3& world) const {
    // centre is a pair of ground coordinates, so its y is the world's z.
    const float dx = world.x - centre.x, dz = world.z - centre.y;
    const float a = mapRotation() * math::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    const float across = std::max(size, 1e-3f);
    // With the map turned to a heading of 90 and 200 metres across, a point 10 metres east gives
    // (0, 0.05), straight above the centre. The lower limit on size prevents a division by zero.
    return Vec2(dx * c - dz * s, dx * s + dz * c) / across;
}

// Undoes worldToMap with the opposite rotation and the same limit on size. The map holds no
// height, so the caller supplies it.
Vec3 Minimap::mapToWorld(const Vec2& map, float height) const {
    const Vec2 m = map * std::max(size, 1e-3f);
    const float a = mapRotation() * math::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {centre.x + m.x * c + m.y * s, height, centre.y - m.x * s + m.y * c};
}

bool Minimap::isOnMap(const Vec2& map) const { return std::abs(map.x) <= 0.5f && std::abs(map.y) <= 0.5f; }

// Includes markers that are switched off or outside the square. Entries whose marker is gone are
// left out.
std::vector<MinimapItem*> Minimap::items() const {
    std::vector<MinimapItem*> out;
    for (auto& [source, item] : markers_)
        if (MinimapItem* i = item.tryGet()) out.push_back(i);
    return out;
}

void Minimap::start() {
    follow();
    refreshMarkers();
}

void Minimap::refreshMarkers() {
    GameObject* templ = markerItem.tryGet();
    // Without a template, the markers go under the map's own object.
    GameObject* parent = templ ? templ->parent() : &gameObject();
    for (MinimapMarker* marker : findObjectsOfType<MinimapMarker>(true)) {
        GameObject& source = marker->gameObject();
        // Tested against the growing list, so an object with two MinimapMarkers still gets one
        // marker. It compares the marked object and not the item, so a marker the game has removed
        // is not made again.
        const bool known = std::any_of(markers_.begin(), markers_.end(),
                                       [&](auto& m) { return m.first.tryGet() == &source; });
        if (known || source.destroyed()) continue;
        GameObject& made = templ ? instantiate(*templ, parent) : createObject(markerName + "(Clone)");
        if (!templ) made.transform.setParent(&gameObject().transform, false);
        auto* item = made.getComponent<MinimapItem>();
        // A template may already carry a MinimapItem, which is then reused.
        if (!item) item = &made.addComponent<MinimapItem>();
        item->source = Ref<GameObject>(&source);
        // Colour and icon are copied here once; lateUpdate does not refresh them.
        item->color = marker->color;
        item->icon = marker->icon;
        made.setActive(source.activeInHierarchy());
        markers_.emplace_back(Ref<GameObject>(&source), Ref<MinimapItem>(item));
    }
}

void Minimap::follow() {
    GameObject* followed = target.tryGet();
    // Without a target the map centres on its own object.
    const Transform& t = followed ? followed->transform : transform();
    centre = {t.position().x, t.position().z};
    heading = t.eulerAngles().y;
    GameObject* needle = compass.tryGet();
    // A needle with a MinimapCompass turns itself, so only a plain one is turned here.
    if (needle && !needle->getComponent<MinimapCompass>()) needle->transform.setLocalEulerAngles({0, 0, -heading});
}

void Minimap::lateUpdate() {
    follow();
    // The count also moves when a marker is removed, so a search may find nothing new.
    if (markersSeen_ != MinimapMarker::changes) {
        markersSeen_ = MinimapMarker::changes;
        refreshMarkers();
    }
    for (auto it = markers_.begin(); it != markers_.end();) {
        GameObject* source = it->first.tryGet();
        MinimapItem* item = it->second.tryGet();
        if (!source || source->destroyed()) {
            if (item) destroy(item->gameObject());
            // erase returns the next entry, so this branch must not advance the iterator again.
            it = markers_.erase(it);
            continue;
        }
        if (!item) {  // the game removed the marker: the object stays off the map
            ++it;
            continue;
        }
        item->mapPosition = worldToMap(source->transform.position());
        item->onMap = isOnMap(item->mapPosition);
        // Compares with the object's state in the hierarchy, so hiding its parent hides the marker
        // too. Being off the map does not switch a marker off; that is left to onMap.
        if (item->gameObject().activeSelf() != source->activeInHierarchy())
            item->gameObject().setActive(source->activeInHierarchy());
        ++it;
    }
}

}  // namespace hb
