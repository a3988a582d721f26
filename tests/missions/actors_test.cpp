// Small level actors: the bobbing figure, the arrival zone and the gear lever.
#include "MissionScene.h"
#include "missions/SnowManMove.h"
#include "missions/controller.h"
#include "missions/gearManager.h"
#include "missions/levelup.h"

using namespace hb;
using namespace hb::test;

TEST(SnowMan, StartsDownwardFromBetweenItsLimitsThenBobsBetweenThem) {
    // The figure starts at y = 1, midway between the limits 0 and 2, and moves 1 unit per second.
    // After half a second a downward start gives 0.5, while an upward one would give 1.5.
    MissionWorld w;
    GameObject& figure = object("SnowMan", nullptr, {0, 1, 0});
    auto& bob = figure.addComponent<SnowManMove>();
    bob.Lowerlimit = 0;
    bob.Uperlimit = 2;
    bob.MoveSpeed = 1;
    w.run(0.5f);
    EXPECT_NEAR(figure.transform.position().y, 0.5f, 0.05f);
    float lowest = 10, highest = -10;
    // Six seconds of frames cover more than one full round: 2 units down and 2 up take 4 s at this
    // speed. Both extremes are therefore reached wherever the bob stands when sampling begins.
    for (int i = 0; i < 6 * 60; ++i) {
        w.frames(1);
        lowest = std::min(lowest, figure.transform.position().y);
        highest = std::max(highest, figure.transform.position().y);
    }
    EXPECT_NEAR(lowest, 0, 0.05f);
    EXPECT_NEAR(highest, 2, 0.05f);
    EXPECT_GT(w.logCount("1"), 0);
    EXPECT_GT(w.logCount("2"), 0);
}

TEST(ArrivalZone, NotesOnlyThePlayer) {
    MissionWorld w;
    GameObject& zone = object("Zone", nullptr, {0, 0, 10});
    trigger(zone, {4, 4, 4});
    zone.addComponent<levelup>();
    // Traffic touches the zone after about 0.6 s and the bus after 1.25 s, so both have been
    // inside when the 2 s end and only the tag sets them apart.
    VehicleController& car = glidingVehicle("Traffic", {6, 0, 10}, 0, {1, 1, 1});
    // glidingVehicle tags what it builds "Player", so the tag has to be replaced here.
    car.gameObject().tag = "Untagged";
    car.rigidbody()->velocity = {-6, 0, 0};
    VehicleController& bus = glidingVehicle("Bus", {0, 0, 0}, 0, {1, 1, 1});
    bus.rigidbody()->velocity = {0, 0, 6};
    w.run(2);
    EXPECT_EQ(w.logCount("CollidedBus"), 1);
    EXPECT_EQ(w.logCount("CollidedTraffic"), 0);
}

TEST(GearLever, StartsUpAndShowsThePictureOfItsPosition) {
    MissionWorld w;
    GameObject& lever = object("Lever");
    // The lever stays inactive until its slider and pictures are wired, because its start-up code
    // uses them.
    lever.setActive(false);
    auto& bar = lever.addComponent<Scrollbar>();
    auto& gears = lever.addComponent<gearManager>();
    gears.gearSlider = &bar;
    for (int i = 0; i < 2; ++i) gears.imagee.push_back(&object("Gear" + std::to_string(i), &lever).addComponent<Image>());
    // A value other than 0, so that the 0 read below must come from the lever's own start.
    bar.value = 0.7f;
    lever.setActive(true);
    w.frames(1);
    EXPECT_FLOAT_EQ(bar.value, 0);
    EXPECT_TRUE(gears.imagee[0]->gameObject().activeSelf());
    EXPECT_FALSE(gears.imagee[1]->gameObject().activeSelf());
    gears.gearDown();
    EXPECT_FLOAT_EQ(bar.value, 1);
    EXPECT_FALSE(gears.imagee[0]->gameObject().activeSelf());
    EXPECT_TRUE(gears.imagee[1]->gameObject().activeSelf());
}


TEST(PathHaltingZone, HaltsThePathMoverWhileThePlayerStaysAndRestoresItsSpeedOnLeaving) {
    MissionWorld w;
    GameObject& zone = object("Crossing", nullptr, {0, 0, 10});
    trigger(zone, {4, 4, 4});
    auto& mover = zone.addComponent<PathFollower>();
    mover.speed = 3;
    auto& halt = zone.addComponent<controller>();
    halt.stopSpeed = 0;
    halt.moveSpeed = 7;
    VehicleController& bus = glidingVehicle("Bus", {0, 0, 0}, 0, {1, 1, 1});
    bus.rigidbody()->velocity = {0, 0, 4};
    ASSERT_TRUE(w.runUntil([&] { return mover.speed == 0; }, 3));
    // At 4 m/s the bus is still well inside the zone after this half second, which shows that the
    // halt lasts beyond the moment of entry.
    w.run(0.5f);
    EXPECT_EQ(mover.speed, 0);
    ASSERT_TRUE(w.runUntil([&] { return mover.speed != 0; }, 3));
    // The speed on leaving is the moveSpeed field, 7, and not the 3 the mover had before the bus
    // came.
    EXPECT_EQ(mover.speed, 7);
}
