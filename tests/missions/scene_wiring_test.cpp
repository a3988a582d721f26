// A bus stop wired in a scene file the way the gameplay scene wires it: the loader resolves
// every field the missions name, and the stop runs from parking to departure on the player's
// door button.
#include "MissionScene.h"
#include "engine/SceneLoader.h"
#include "missions/gateManager.h"
#include "missions/manController.h"
#include "missions/parkManager.h"
#include "platform/ui/Button.h"

using namespace hb;
using namespace hb::test;

namespace {

// The scene below is the whole world of the test: a bus, a stop with one waiting passenger, and a
// door button, linked only by object names. The loader turns those names into pointers, so the
// test fails if a path or component field is not resolved. From there the flow is parking, a press
// that travels from the button through BusFinder to the bus's gateManager, the passenger walking
// in, and the stop handing over to Next. The steps must run in that order, since each one waits
// for the state the previous one left.
const char* kStopScene = R"({"objects": [
  {"name": "DriveCamera"},
  {"name": "Controls", "components": [{"type": "CanvasGroup"}], "children": [
    {"name": "DoorButton", "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"target": "BusFinder", "op": "pressMe"}]}]}]},
  {"name": "BusFinder", "components": [{"type": "busFinderIncomplete", "mGateManager": "Bus"}]},
  {"name": "Bus", "tag": "Player", "components": [
    {"type": "BoxCollider", "size": [2.5, 3, 10]},
    {"type": "Rigidbody", "mass": 1000, "useGravity": false},
    {"type": "VehicleController"},
    {"type": "Animator"},
    {"type": "gateManager", "driveCamera": "DriveCamera", "gateButton": "Controls/DoorButton",
     "backGateAnim": "Bus", "sprte": ["doorOpen", "doorClosed"], "gateImage": "Controls/DoorButton",
     "controlCanvas": "Controls"},
    {"type": "myWayPoints", "allWayPoints": ["Bus/Board0", "Bus/Board1"], "secondWayPoints": [],
     "dropWayPoints": []}],
   "children": [
    {"name": "Body", "children": [{"name": "Seats", "children": [
      {"name": "Seat0", "position": [0.5, 0, -1], "components": [
        {"type": "BoxCollider", "size": [0.6, 2, 0.6], "isTrigger": true}, {"type": "pleaseSit", "seat": 0}]}]}]},
    {"name": "Part1"}, {"name": "Part2"}, {"name": "Part3"}, {"name": "Part4"},
    {"name": "ActionCamera", "active": false},
    {"name": "Board0", "active": false, "position": [3, 0, 2], "components": [
      {"type": "BoxCollider", "size": [0.6, 2, 0.6], "isTrigger": true},
      {"type": "indexChanger", "index": 0, "myTag": "pick"}]},
    {"name": "Board1", "active": false, "position": [0.6, 0, 2], "components": [
      {"type": "BoxCollider", "size": [0.6, 2, 0.6], "isTrigger": true},
      {"type": "indexChanger", "index": 1, "myTag": "pick"}]}]},
  {"name": "Stop", "components": [
    {"type": "BoxCollider", "size": [8, 4, 14], "isTrigger": true},
    {"type": "MeshRenderer", "mesh": "baymarking"},
    {"type": "parkManager", "driveCamera": "DriveCamera", "minimumParkingOffset": 0,
     "maximumParkingOffset": 30, "secondMinimumParkingOffset": 150, "secondMaximumParkingOffset": 180,
     "busSpeed": 5, "gateButton": "Controls/DoorButton", "myallPassanger": ["Man"], "myPassanger": 1,
     "myDropPassanger": 0, "dropMyPassangerPlz": [], "activeNext": "Next"}],
   "children": [{"name": "Sign"}]},
  {"name": "Man", "tag": "pick", "position": [6, 0, 4], "components": [
    {"type": "CapsuleCollider", "radius": 0.25, "height": 1.8, "isTrigger": true},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "manController", "myState": 0, "moveSpeed": 2, "direction": [0, 0, 1], "mySeatIndex": 0,
     "myPickPoint": "Stop"}]},
  {"name": "Next", "active": false}
]})";

}  // namespace

TEST(SceneWiring, ABusStopFromASceneFileServesItsPassengerOnTheDoorButton) {
    MissionWorld w;
    auto result = engine::SceneLoader::loadText(w.world, kStopScene, "stop.json");
    // The error text is only evaluated when the check fails, so errors[0] is not read from an
    // empty list after a good load.
    ASSERT_TRUE(result.ok()) << result.errors[0];
    for (auto* r : result.roots) w.world.refreshActive(*r);
    GameObject* bus = findObject("Bus");
    // The bus came from the scene text, so the world's player vehicle has to be set by hand.
    w.truck = bus;
    // The bus stands in the bay from the start: it parks before the bay's first second.
    bus->transform.setEulerAngles({0, 5, 0});
    // The yaw of 5 degrees falls in the stop's first accepted range, 0 to 30, and outside the
    // second, 150 to 180.
    w.run(1.2f);

    auto* stop = findObject("Stop")->getComponent<parkManager>();
    ASSERT_TRUE(stop->park);
    // The scene gives the stop no actionCamera, so a filled pointer shows that it was found at run
    // time, here the inactive child of the bus.
    EXPECT_EQ(stop->actionCamera->name, "ActionCamera");
    // Board0 is inactive in the scene; parking is what switches it on.
    EXPECT_TRUE(findObject("Bus/Board0")->activeSelf());
    findObject("Controls/DoorButton")->setActive(true);
    // Pressing runs the onClick entry from the scene, so this covers the whole chain and not just
    // a direct call on the gate.
    findObject("Controls/DoorButton")->getComponent<Button>()->press();
    EXPECT_TRUE(gateManager::instance->open);
    EXPECT_EQ(bus->getComponent<Animator>()->getBool("open"), true);

    auto* man = findObject("Man")->getComponent<manController>();
    ASSERT_EQ(stop->myallPassanger.size(), 1u);
    // The scene names the object Man, but the list must hold its manController component.
    EXPECT_EQ(stop->myallPassanger[0].tryGet(), man);
    // Man through Board0 and Board1 to Seat0 is roughly 9 units, about 4.5 seconds at 2 units a
    // second, so 10 seconds leaves room.
    ASSERT_TRUE(w.runUntil([&] { return man->myState == hb::state::sit; }, 10))
        << "passenger at point " << man->pointIndex << ", state " << static_cast<int>(man->myState);
    // No second press was made: the gate closes as part of boarding.
    EXPECT_FALSE(gateManager::instance->open);
    w.run(2.1f);
    EXPECT_TRUE(findObject("Next") != nullptr);
    // Looked up by name again, because the earlier stop pointer should not be relied on once the
    // stop has gone.
    EXPECT_EQ(findObject("Stop"), nullptr);
    EXPECT_TRUE(bus->getComponent<VehicleController>()->canControl);
}
