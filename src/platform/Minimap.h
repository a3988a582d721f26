#pragma once
// The minimap: a map of the ground around a followed object (the player's vehicle), with a
// compass and a marker for every marked object of the scene. It keeps the map's state for
// whoever draws it; it draws nothing itself.
//
// Map coordinates: (0, 0) is the map's centre, u grows to the right and v upward, and the map
// spans -0.5 to 0.5 both ways, `size` metres of ground. North (+z) is up, unless
// `rotateWithTarget` turns the map so the followed object's heading points up.
//
// Markers: every object carrying a MinimapMarker gets a marker object, a copy of `markerItem`
// (named after it, "MMButtonItem(Clone)" for the usual "MMButtonItem"), made under the
// template's parent in the scene's order. A marker is switched on while its object is active,
// follows it on the map and goes when the object is destroyed. The game may destroy a marker
// itself (a served bus stop).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

// Put on a world object that shows on the map.
class MinimapMarker : public Component {
public:
    Color color = Color::white();
    std::string icon;  // picture name for the drawing

    // Counts markers made and removed, so the minimap looks for new ones only when one came.
    static inline unsigned long changes = 0;
    MinimapMarker() { ++changes; }
    ~MinimapMarker() override { ++changes; }

    static void describe(Describer<MinimapMarker>& d);
};

// On each marker object the minimap makes: what it stands for and where it is on the map.
class MinimapItem : public Component {
public:
    Ref<GameObject> source;  // the marked world object
    Color color = Color::white();
    std::string icon;
    Vec2 mapPosition{0, 0};  // map coordinates
    bool onMap = false;      // within the map's square

    static void describe(Describer<MinimapItem>& d);
};

class Minimap : public Component {
public:
    Ref<GameObject> target;   // followed object: the centre of the map
    Ref<GameObject> compass;  // turned to the followed heading (see MinimapCompass)
    float size = 200;         // metres of ground across the map
    bool rotateWithTarget = false;
    Ref<GameObject> markerItem;  // template of the marker objects
    std::string markerName = "MMButtonItem";  // used when there is no template

    // State for the drawing, brought up to date every frame.
    Vec2 centre{0, 0};  // world x and z at the map's centre
    float heading = 0;  // followed object's yaw, degrees clockwise from north
    float mapRotation() const { return rotateWithTarget ? heading : 0; }
    Vec2 worldToMap(const Vec3& world) const;
    Vec3 mapToWorld(const Vec2& map, float height = 0) const;
    bool isOnMap(const Vec2& map) const;
    // The marker objects, in the scene's order of their marked objects.
    std::vector<MinimapItem*> items() const;

    void setTarget(GameObject* followed);
    // Makes markers for marked objects that have none yet (also done every frame).
    void refreshMarkers();

    // Counts maps made, switched on or off and removed, so a compass without a target of its
    // own looks for the map that names it only when the maps changed.
    static inline unsigned long changes = 0;
    Minimap() { ++changes; }
    ~Minimap() override { ++changes; }

    static void describe(Describer<Minimap>& d);
    void onEnable() override { ++changes; }
    void start() override;
    void lateUpdate() override;
    void onDisable() override { ++changes; }

private:
    unsigned long markersSeen_ = ~0ul;  // MinimapMarker::changes when last looked
    void follow();
    std::vector<std::pair<Ref<GameObject>, Ref<MinimapItem>>> markers_;  // source -> item
};

}  // namespace hb
