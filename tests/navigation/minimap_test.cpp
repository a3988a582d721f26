// The minimap follows the player's vehicle, turns its compass, places the map's markers and
// keeps one marker object per marked object, named as the game looks them up.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Minimap.h"
#include "platform/MinimapCompass.h"

using namespace hb;

namespace {

constexpr float kFrame = 1.0f / 60;

// The world is declared first because members are initialised in order and the lines below it
// already create objects. For the same reason the canvas comes before the map that is added to it.
struct MapScene {
    engine::World world;
    GameObject& vehicle = createObject("Truck");
    GameObject& canvas = createObject("MapCanvas");
    Minimap& map = canvas.addComponent<Minimap>();
    MapScene() {
        vehicle.transform.setPosition({10, 0, 20});
        vehicle.transform.setEulerAngles({0, 90, 0});  // facing east
        // The map spans 200 m from edge to edge, so 100 m from the centre is map coordinate 0.5.
        // The expected positions in the tests below all rest on this.
        map.size = 200;
        map.setTarget(&vehicle);
    }
    GameObject& marked(const std::string& name, Vec3 at, Color color = Color::red()) {
        GameObject& o = createObject(name);
        o.transform.setPosition(at);
        o.addComponent<MinimapMarker>().color = color;
        return o;
    }
};

// The needle turns about its local z axis. The angle is compared in the range 0 to 360, so a
// quarter turn clockwise, -90, reads as 270.
float needleAngle(const GameObject& needle) { return needle.transform.localEulerAngles().z; }

}  // namespace

TEST(Minimap, CentresOnTheFollowedObjectAndTurnsTheCompass) {
    struct Case {
        const char* what;
        bool compassComponent;
        bool ownTarget;
    };
    // All three set-ups must give the same angles: a bare needle, one whose component has no
    // target, and one whose component is given the vehicle itself.
    for (const Case c : {Case{"plain needle", false, false}, Case{"compass following the map's target", true, false},
                         Case{"compass with its own target", true, true}}) {
        MapScene s;
        GameObject& needle = createObject("Needle");
        needle.transform.setParent(&s.canvas.transform, false);
        s.map.compass = Ref<GameObject>(&needle);
        if (c.compassComponent) {
            auto& compass = needle.addComponent<MinimapCompass>();
            if (c.ownTarget) compass.target = Ref<GameObject>(&s.vehicle);
        }
        s.world.frame(kFrame);
        EXPECT_EQ(s.map.centre, Vec2(10, 20)) << c.what;
        EXPECT_NEAR(s.map.heading, 90, 1e-3f) << c.what;
        EXPECT_NEAR(needleAngle(needle), 270, 1e-3f) << c.what;  // a quarter to the right
        s.vehicle.transform.setPosition({-5, 0, 0});
        s.vehicle.transform.setEulerAngles({0, 200, 0});
        s.world.frame(kFrame);
        EXPECT_EQ(s.map.centre, Vec2(-5, 0)) << c.what;
        // The needle turns against the heading: 360 - 200 = 160.
        EXPECT_NEAR(needleAngle(needle), 160, 1e-3f) << c.what;
    }
}

TEST(Minimap, ACompassWithoutATargetOfItsOwnFollowsWhicheverMapNamesItNow) {
    MapScene s;  // the truck faces east
    GameObject& needle = createObject("Needle");
    // This needle is not a child of either canvas, so only a map's compass field ties it to a map.
    needle.addComponent<MinimapCompass>();
    s.map.compass = Ref<GameObject>(&needle);
    s.world.frame(kFrame);
    EXPECT_NEAR(needleAngle(needle), 270, 1e-3f);

    // A second map, made later for a bus, takes the compass over from the first.
    GameObject& bus = createObject("Bus");
    bus.transform.setEulerAngles({0, 200, 0});
    GameObject& second = createObject("SecondCanvas");
    Minimap& other = second.addComponent<Minimap>();
    other.setTarget(&bus);
    other.compass = Ref<GameObject>(&needle);
    // The first map has to let go of the needle, or two active maps would name it at once and the
    // expected angle would be ambiguous.
    s.map.compass = Ref<GameObject>();
    s.world.frame(kFrame);
    EXPECT_NEAR(needleAngle(needle), 160, 1e-3f) << "the map made later";

    // That map switched off and the first naming the compass again: back to the truck.
    second.setActive(false);
    // The second map's compass field still names the needle here. Being switched off must be
    // enough to rule that map out.
    s.map.compass = Ref<GameObject>(&needle);
    s.world.frame(kFrame);
    EXPECT_NEAR(needleAngle(needle), 270, 1e-3f) << "the first map again";
}

TEST(Minimap, PlacesWorldPointsOnTheMap) {
    // Map coordinates are the offset from the centre divided by the map's size. With the centre at
    // (10, 20), the point at x = 60 gives (60 - 10) / 200 = 0.25.
    struct Case {
        Vec3 world;
        bool rotate;
        Vec2 map;
        bool onMap;
    };
    const Case cases[] = {
        {{10, 0, 20}, false, {0, 0}, true},
        {{60, 0, 20}, false, {0.25f, 0}, true},     // 50 m east: right
        {{10, 0, 120}, false, {0, 0.5f}, true},     // 100 m north: the top edge
        {{10, 0, 121}, false, {0, 0.505f}, false},
        {{60, 5, 20}, true, {0, 0.25f}, true},      // ahead of the east-facing truck: up
        {{10, 0, -30}, true, {0.25f, 0}, true},     // south is the truck's right
        {{-90, 0, 20}, true, {0, -0.5f}, true},
    };
    for (const Case& c : cases) {
        MapScene s;
        s.map.rotateWithTarget = c.rotate;
        // The frame brings centre and heading up to date from the vehicle; the conversions below
        // depend on both.
        s.world.frame(kFrame);
        const Vec2 m = s.map.worldToMap(c.world);
        EXPECT_NEAR(m.x, c.map.x, 1e-4f) << c.world.x << "," << c.world.z << " rotate " << c.rotate;
        EXPECT_NEAR(m.y, c.map.y, 1e-4f) << c.world.x << "," << c.world.z << " rotate " << c.rotate;
        // The edge itself counts as on the map: 100 m gives 0.5 and is on it, while 101 m gives
        // 0.505 and is off.
        EXPECT_EQ(s.map.isOnMap(m), c.onMap);
        // The way back must undo the offset, the scale and, where used, the rotation. Height has
        // no place on a flat map, so y is not compared, though one case has a y of 5.
        const Vec3 back = s.map.mapToWorld(m);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
}

TEST(Minimap, MakesOneNamedMarkerPerMarkedObjectThatFollowsIt) {
    MapScene s;
    GameObject& templ = createObject("MMButtonItem");
    templ.transform.setParent(&s.canvas.transform, false);
    // The template is switched off, but the copies made from it must still be switched on for
    // stops that are active.
    templ.setActive(false);
    s.map.markerItem = Ref<GameObject>(&templ);
    GameObject& stop1 = s.marked("Stop1", {10, 0, 60}, Color::green());
    GameObject& stop2 = s.marked("Stop2", {10, 0, 100});
    stop2.setActive(false);  // a later objective
    s.marked("Stop3", {500, 0, 20});
    createObject("Tree");  // not marked
    s.world.frame(kFrame);

    auto items = s.map.items();
    // Three markers for Stop1, Stop2 and Stop3, in the order they were created. The switched-off
    // Stop2 gets one too, and the unmarked Tree gets none.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->source.tryGet(), &stop1);
    EXPECT_EQ(items[0]->color, Color::green());
    for (MinimapItem* item : items) {
        EXPECT_EQ(item->gameObject().name, "MMButtonItem(Clone)");
        EXPECT_EQ(item->gameObject().parent(), &s.canvas);
    }
    // Stop1 lies 40 m north of the truck: (60 - 20) / 200 = 0.2. Stop3 is 490 m east, which gives
    // 2.45, far past the edge at 0.5.
    EXPECT_NEAR(items[0]->mapPosition.y, 0.2f, 1e-4f);
    EXPECT_TRUE(items[0]->onMap);
    EXPECT_FALSE(items[2]->onMap);
    EXPECT_FALSE(items[1]->gameObject().activeSelf());  // its stop is off
    // The markers share one name, so a lookup by name must give the first in order, the one for
    // Stop1.
    EXPECT_EQ(findObject("MMButtonItem(Clone)"), &items[0]->gameObject());

    // A stop served: the game removes its marker; it is not made again.
    destroy(*findObject("MMButtonItem(Clone)"));
    stop2.setActive(true);
    s.world.frame(kFrame);
    s.world.frame(kFrame);
    items = s.map.items();
    // Stop2 and Stop3 are left, so Stop2's marker moves up to index 0 and becomes the one found by
    // name, now switched on with its stop.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(findObject("MMButtonItem(Clone)"), &items[0]->gameObject());
    EXPECT_EQ(items[0]->source.tryGet(), &stop2);
    EXPECT_TRUE(items[0]->gameObject().activeSelf());

    // A marked object moving, going and arriving.
    stop2.transform.setPosition({110, 0, 20});
    // Here the marked object goes instead of its marker, and the marker must go with it. Crate
    // adds one, so the count is again two.
    destroy(*findObject("Stop3"));
    s.marked("Crate", {10, 0, 0});
    s.world.frame(kFrame);
    s.world.frame(kFrame);
    items = s.map.items();
    ASSERT_EQ(items.size(), 2u);
    // Stop2 now lies 100 m east of the truck: (110 - 10) / 200 = 0.5.
    EXPECT_NEAR(items[0]->mapPosition.x, 0.5f, 1e-4f);
    EXPECT_EQ(items[1]->source->name, "Crate");
}

TEST(Minimap, WithoutATemplateMarkersAreStillNamedForTheGame) {
    MapScene s;
    s.marked("Stop1", {0, 0, 0});
    s.world.frame(kFrame);
    // With markerItem left unset the map has nothing to copy, but the marker needs the same name,
    // parent and MinimapItem as a copied one.
    GameObject* marker = findObject("MMButtonItem(Clone)");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), &s.canvas);
    EXPECT_NE(marker->getComponent<MinimapItem>(), nullptr);
}
