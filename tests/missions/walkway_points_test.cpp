// The simpler walkway pieces: the plain point, the counting volume, the removal volume, and
// the helpers that ride with or act on the vehicle in use.
#include "BusScene.h"
#include "missions/destroyMan.h"
#include "missions/dragChanger.h"
#include "missions/dropIndexChanger.h"
#include "missions/droped.h"
#include "missions/iamchildof.h"

using namespace hb;
using namespace hb::test;

namespace {

// A passenger of the bus that has sat down, and a stop where it leaves.
struct RiderWorld : BusWorld {
    parkManager* leaveAt = nullptr;
    manController* rider = nullptr;
    // The rider starts at (40, 40) on the ground plane, well clear of the volumes the tests put at
    // x = -20 and -30, so a volume is entered only once walkInto moves the rider there.
    RiderWorld() {
        leaveAt = &stop("Stop", {0, 0, 50}, false);
        rider = &passenger("Rider", {40, 0, 40}, 0, *leaveAt, leaveAt);
        rider->gameObject().tag = "drop";
        run(0.1f);
    }
    GameObject& volume(const std::string& name, Vec3 at) {
        GameObject& v = object(name, nullptr, at);
        trigger(v, {2, 2, 2});
        return v;
    }
    // Sets the rider straight down at the volume's centre instead of steering it there, then runs
    // two frames for the entry to be noticed. To enter the same volume twice, the rider has to be
    // put elsewhere in between.
    void walkInto(const GameObject& v) {
        rider->transform().setPosition(v.transform.position());
        frames(2);
    }
};

}  // namespace

TEST(WalkwayPoints, APlainPointMovesOnInOrderAndMeasuresArrivalOnTheForwardPath) {
    RiderWorld w;
    auto& first = w.volume("P0", {-20, 0, 0}).addComponent<dropIndexChanger>();
    first.index = 0;
    first.myTag = "drop";
    auto& second = w.volume("P1", {-30, 0, 0}).addComponent<dropIndexChanger>();
    second.index = 1;
    second.myTag = "drop";
    // The rider still has pointIndex 0 and this point has index 1, so entering it must not advance
    // the rider.
    w.walkInto(second.gameObject());  // out of turn
    EXPECT_EQ(w.rider->pointIndex, 0);
    w.walkInto(first.gameObject());
    EXPECT_EQ(w.rider->pointIndex, 1);
    EXPECT_FALSE(w.rider->arrived);  // the forward boarding path has two points
    // This is a fresh entry, because the visit to P0 took the rider out of P1. The index now
    // matches, goes from 1 to 2 and so reaches the path's length.
    w.walkInto(second.gameObject());
    EXPECT_EQ(w.rider->pointIndex, 2);
    EXPECT_TRUE(w.rider->arrived);
    EXPECT_GE(w.logCount("drop"), 3);  // every tagged arrival is written
}

TEST(WalkwayPoints, TheCountingVolumeCountsWithoutClosingTheDoor) {
    RiderWorld w;
    // One drop is wanted and one is counted, so the stop's tally is complete, yet the gate must
    // stay open.
    w.gate->open = true;
    w.leaveAt->myPassanger = 0;
    w.leaveAt->myDropPassanger = 1;
    auto& count = w.volume("Count", {-20, 0, 0}).addComponent<droped>();
    count.myTag = "drop";
    w.walkInto(count.gameObject());
    EXPECT_EQ(w.leaveAt->drops, 1);
    EXPECT_TRUE(w.gate->open);
}

TEST(WalkwayPoints, TheRemovalVolumeTakesOnlyPassengersWithItsTag) {
    RiderWorld w;
    auto& removal = w.volume("Away", {-20, 0, 0}).addComponent<destroyMan>();
    removal.myTag = "change";
    w.walkInto(removal.gameObject());
    EXPECT_NE(findObject("Rider"), nullptr);
    w.rider->gameObject().tag = "change";
    // Takes the rider out of the volume under its new tag, so that the next walkInto is a new
    // entry.
    w.rider->transform().setPosition({40, 0, 40});
    w.frames(2);
    w.walkInto(removal.gameObject());
    EXPECT_EQ(findObject("Rider"), nullptr);
}

TEST(VehicleHelpers, RideWithTheVehicleInUseAndChangeItsDrag) {
    BusWorld w;
    GameObject& sign = object("RoofSign");
    sign.addComponent<iamchildof>();
    w.frames(1);
    EXPECT_EQ(sign.transform.parent(), &w.truck->transform);

    auto& drag = object("DragButton").addComponent<dragChanger>();
    drag.pressDrag = 2.5f;
    drag.releaseDrag = 0.1f;
    drag.changeDrag();
    EXPECT_FLOAT_EQ(w.bus->rigidbody()->drag, 2.5f);
    // The reset is expected to give releaseDrag, a value set on the component.
    drag.resetDrag();
    EXPECT_FLOAT_EQ(w.bus->rigidbody()->drag, 0.1f);
}
