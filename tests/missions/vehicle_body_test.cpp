// One vehicle for both kinds of level: it wears the truck's parts in a truck level and the
// coach's in a bus level; and a passenger's figure stands upright whatever way the walk leans.
#include "MissionScene.h"
#include "missions/BodyForLevel.h"
#include "missions/standUpright.h"

using namespace hb;
using namespace hb::test;

namespace {

// A vehicle switched off as the gameplay scene keeps it, with a coach part and a truck part.
struct BodyWorld : MissionWorld {
    GameObject* vehicle = nullptr;
    GameObject* coach = nullptr;
    GameObject* truckBody = nullptr;
    BodyForLevel* body = nullptr;

    BodyWorld() {
        vehicle = &object("p1");
        coach = &object("Hull", vehicle);
        truckBody = &object("TruckHull", vehicle);
        truckBody->setActive(false);
        vehicle->setActive(false);
        body = &vehicle->addComponent<BodyForLevel>();
        body->truckLevels = {0, 1, 2, 3, 4};
        body->truckParts = {truckBody};
        body->busParts = {coach};
    }
};

TEST(BodyForLevel, TheVehicleWearsTheBodyOfTheCurrentLevelsKindWhenItWakes) {
    struct Case {
        int level;
        bool truck;
    } cases[] = {{0, true}, {4, true}, {5, false}, {9, false}, {-1, false}, {12, false}};
    for (const Case& c : cases) {
        BodyWorld w;
        w.level = c.level;
        w.vehicle->setActive(true);
        w.frames(1);
        EXPECT_EQ(w.truckBody->activeSelf(), c.truck) << "level index " << c.level;
        EXPECT_EQ(w.coach->activeSelf(), !c.truck) << "level index " << c.level;
    }
}

TEST(BodyForLevel, APartGoneFromTheVehicleLeavesTheOthersToChange) {
    BodyWorld w;
    w.level = 2;
    destroy(*w.coach);
    w.frames(1);  // destroyed at the end of the frame: the slot reads empty
    w.vehicle->setActive(true);
    w.frames(1);
    EXPECT_TRUE(w.truckBody->activeSelf());
    for (const std::string& line : Log::captured())
        EXPECT_EQ(line.find("MissingReference"), std::string::npos) << line;
}

TEST(StandUpright, AFigureKeepsItsWalkersHeadingButNotItsLean) {
    MissionWorld w;
    GameObject& walker = object("Passenger");
    GameObject& figure = object("Body", &walker);
    figure.addComponent<standUpright>();
    struct Case {
        Vec3 euler;     // the walker's pose
        float yaw;      // the heading the figure keeps
    } cases[] = {{{-30, 90, 0}, 90}, {{20, 200, 0}, 200}, {{0, 45, 15}, 45}};
    for (const Case& c : cases) {
        walker.transform.setEulerAngles(c.euler);
        w.frames(1);
        const Vec3 up = figure.transform.up();
        EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "pose " << c.euler.x << " " << c.euler.y << " " << c.euler.z;
        const Vec3 ahead = figure.transform.forward();
        EXPECT_NEAR(math::eulerAngles(math::lookRotation(ahead)).y, c.yaw, 0.05f);
    }
}

}  // namespace
