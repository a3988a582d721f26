// Guidance: the floating arrow, the road chevrons and the destination volume.
#include "MissionScene.h"
#include "missions/DestinationManager.h"
#include "missions/Helper.h"
#include "missions/arrowCortine.h"
#include "platform/Render.h"

#include <glm/geometric.hpp>

using namespace hb;
using namespace hb::test;

namespace {

struct ArrowWorld : MissionWorld {
    Helper* helper = nullptr;
    MeshRenderer* shape = nullptr;
    GameObject* place = nullptr;
    explicit ArrowWorld(Vec3 placeAt, float hideWithin) {
        place = &object("Bay", nullptr, placeAt);
        // The tests leave Target unset, so the helper has to come to this object by itself through
        // the tag.
        place->tag = "ParkPlace";
        GameObject& arrow = object("Arrow", nullptr, {0, 2, 0});
        // Turned about all three axes, so that a pitch or roll of 0 later on must be the helper's
        // work.
        arrow.transform.setEulerAngles({30, 45, 20});
        // The visible shape sits on a child. Hiding the arrow switches this renderer off while the
        // object with the helper stays active and keeps working.
        shape = &object("Shape", &arrow).addComponent<MeshRenderer>();
        helper = &arrow.addComponent<Helper>();
        helper->DistanceToHide = hideWithin;
    }
};

// A row of `count` chevrons ("C0", "C1", ...) under one object, lit by an arrowCortine.
arrowCortine& chevronRow(int count) {
    GameObject& row = object("Chevrons");
    auto& chevrons = row.addComponent<arrowCortine>();
    // The order of insertion is the order of lighting, and the numbers in the names match the
    // positions in `sets`.
    for (int i = 0; i < count; ++i) chevrons.sets.push_back(&object("C" + std::to_string(i), &row));
    return chevrons;
}

}  // namespace

TEST(GuidanceArrow, StartingNearTheParkingPlaceItHidesInItsFirstWorkingFrame) {
    // The place is 3 units from the arrow at (0, 2, 0), within the hiding distance of 5.
    ArrowWorld w({3, 2, 0}, 5);
    // After a single frame the helper has not started yet and the shape still shows. The 0.05 s
    // that follow are three more frames, enough for it to start and hide.
    w.frames(1);
    EXPECT_FALSE(w.helper->Started);
    EXPECT_TRUE(w.shape->enabled());
    w.run(0.05f);
    EXPECT_TRUE(w.helper->Started);
    EXPECT_EQ(w.helper->Target.tryGet(), w.place);
    EXPECT_FALSE(w.shape->enabled());
}

TEST(GuidanceArrow, FarFromTheParkingPlaceItTurnsTowardItAndKeepsLevel) {
    ArrowWorld w({0, 2, -40}, 5);
    w.run(0.1f);
    EXPECT_TRUE(w.shape->enabled());
    const Vec3 f = w.helper->transform().forward();
    // The place lies straight along -z, so the dot product is the cosine of the error; 0.999 still
    // allows about 2.5 degrees.
    EXPECT_NEAR(glm::dot(f, Vec3{0, 0, -1}), 1, 1e-3f);
    const Vec3 e = w.helper->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(e.z + 360, 360), 0, 1e-2f);
}

TEST(GuidanceArrow, WithoutAParkingPlaceItOnlyKeepsItsHeading) {
    MissionWorld w;
    GameObject& arrow = object("Arrow");
    arrow.transform.setEulerAngles({30, 45, 20});
    auto& h = arrow.addComponent<Helper>();
    w.run(0.1f);
    EXPECT_TRUE(h.Started);
    EXPECT_FALSE(h.Target);
    // With no target only the yaw of 45 survives, while the pitch of 30 is levelled to 0.
    EXPECT_NEAR(arrow.transform.eulerAngles().y, 45, 1e-2f);
    EXPECT_NEAR(arrow.transform.eulerAngles().x, 0, 1e-2f);
}

TEST(Chevrons, LightOneAfterAnotherRoundAndRound) {
    MissionWorld w;
    auto& chevrons = chevronRow(3);
    chevrons.waitTime = 0.5f;
    // Gives the index of the lit chevron only if exactly one is lit. None or several give -1,
    // which matches no expected entry.
    auto lit = [&] {
        int on = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (chevrons.sets[i]->activeSelf()) on = i, ++count;
        return count == 1 ? on : -1;
    };
    std::vector<int> seen;
    for (int step = 0; step < 5; ++step) {
        // The samples fall at 0.25, 0.75, 1.25, 1.75 and 2.25 s. With 0.5 s per chevron each is a
        // quarter second away from a switch, so a frame of drift cannot change the result.
        w.run(step == 0 ? 0.25f : 0.5f);  // the middle of each lit spell
        seen.push_back(lit());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(Chevrons, AnIndexOutsideTheRowIsNamedAndStartsFromTheFirst) {
    MissionWorld w;
    auto& chevrons = chevronRow(2);
    // Valid positions in a row of two are 0 and 1. The component must report the 5 and go on from
    // 0 rather than read past the end.
    chevrons.index = 5;
    w.frames(1);
    EXPECT_TRUE(chevrons.sets[0]->activeSelf());
    EXPECT_FALSE(chevrons.sets[1]->activeSelf());
    bool named = false;
    for (auto& l : Log::captured()) named |= l.find("index 5") != std::string::npos;
    EXPECT_TRUE(named);
}

namespace {

struct DestinationWorld : MissionWorld {
    DestinationManager* dest = nullptr;
    GameObject *fireworks = nullptr, *carCam = nullptr, *arrivalCam = nullptr;
    // `isTrigger` picks the way of arriving: a trigger is driven into, while a solid box is bumped
    // into, and the two complete the level differently.
    explicit DestinationWorld(bool isTrigger) {
        fireworks = &object("Fireworks");
        carCam = &object("CarCamera");
        arrivalCam = &object("ArrivalCamera");
        GameObject& volume = object("Destination", nullptr, {0, 0, 20});
        volume.setActive(false);  // wired before it wakes, as a scene file does
        auto& box = volume.addComponent<BoxCollider>();
        box.size = {6, 4, 6};
        box.isTrigger = isTrigger;
        dest = &volume.addComponent<DestinationManager>();
        dest->fireWorks = fireworks;
        dest->carCamra = carCam;
        dest->DestinationCamra = arrivalCam;
        dest->Tag = "Player";
        volume.setActive(true);
    }
};

}  // namespace

TEST(Destination, DrivingInShowsFireworksFreezesAfterOneSecondCompletesAfterSeven) {
    DestinationWorld w(true);
    // One frame lets the volume start, which hides the fireworks and the arrival camera, both
    // active when created.
    w.frames(1);
    EXPECT_FALSE(w.fireworks->activeSelf());
    EXPECT_FALSE(w.arrivalCam->activeSelf());
    VehicleController& bus = glidingVehicle("Bus", {0, 0, 0});
    bus.rigidbody()->velocity = {0, 0, 10};
    // The bus is 6 long, so its front starts at z = 3 and meets the volume's near side at z = 17
    // after 1.4 s. The times below count from that moment.
    ASSERT_TRUE(w.runUntil([&] { return w.fireworks->activeSelf(); }, 3));
    EXPECT_TRUE(w.arrivalCam->activeSelf());
    EXPECT_FALSE(w.carCam->activeSelf());
    EXPECT_EQ(w.completeSounds, 1);
    EXPECT_EQ(w.logCount("inside the triggerEnterBus"), 1);
    w.run(0.9f);
    EXPECT_FALSE(bus.rigidbody()->isKinematic);
    w.run(0.2f);
    EXPECT_TRUE(bus.rigidbody()->isKinematic);
    // Together with the runs before it this makes 6.9 s since arrival, and the next run makes 7.1
    // s, on either side of the 7 s delay.
    w.run(5.8f);
    EXPECT_EQ(w.completions, 0);
    w.run(0.2f);
    EXPECT_EQ(w.completions, 1);
}

TEST(Destination, BumpingIntoItCompletesAtOnceAndOtherTagsAreIgnored) {
    DestinationWorld w(false);
    VehicleController& other = glidingVehicle("Car", {-10, 0, 20});
    other.gameObject().tag = "Traffic";
    other.rigidbody()->velocity = {10, 0, 0};
    // The car needs about 0.6 s to reach the side of the box, so it has certainly touched it by
    // the end of this run.
    w.run(1.5f);
    EXPECT_EQ(w.completions, 0);
    VehicleController& bus = glidingVehicle("Bus", {0, 0, 0});
    bus.rigidbody()->velocity = {0, 0, 10};
    ASSERT_TRUE(w.runUntil([&] { return w.completions > 0; }, 3));
    EXPECT_EQ(w.completions, 1);
    EXPECT_EQ(w.logCount("inside the CollsionEnterBus"), 1);
    // A bump completes the level without the fireworks and the waiting time of the trigger.
    EXPECT_FALSE(w.fireworks->activeSelf());
}

TEST(GuidanceArrow, TheVehicleStoreRemovesIt) {
    MissionWorld w;
    // The scene is loaded before the arrow is created, so the helper starts with Garage as the
    // current scene.
    ASSERT_TRUE(w.world.loadSceneNow(w.world.sceneIndexOf("Garage")));
    object("Arrow").addComponent<Helper>();
    w.run(0.1f);
    EXPECT_EQ(findObject("Arrow"), nullptr);
}
