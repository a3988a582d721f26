// A kinematic body riding inside a moving body's hierarchy: a passenger seated in a coach. The
// coach must keep moving under physics, the passenger must go where its seat goes, and neither
// may push, hold back or pull the other.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "vehicle/VehicleScene.h"

using namespace hb;
using namespace hb::test;

namespace {

// A coach without wheels: a long box body with Body/Seats/Seat01 under it, sliding on ice.
struct Coach {
    GameObject* root = nullptr;
    GameObject* seat = nullptr;
    Rigidbody* body = nullptr;
};

Coach coachAt(Vec3 at) {
    Coach c;
    c.root = &box("Coach", at, {2.5f, 3, 10}, 1000);
    c.body = c.root->getComponent<Rigidbody>();
    c.body->useGravity = false;
    GameObject& bodyPart = createObject("Body");
    bodyPart.transform.setParent(&c.root->transform, false);
    GameObject& seats = createObject("Seats");
    seats.transform.setParent(&bodyPart.transform, false);
    c.seat = &createObject("Seat01");
    c.seat->transform.setParent(&seats.transform, false);
    c.seat->transform.localPosition = {0.6f, 0.2f, 2};
    c.seat->transform.localRotation = math::euler(0, 10, 0);
    // The seat's trigger, as the game's seats carry one to take in their passenger.
    auto& t = c.seat->addComponent<BoxCollider>();
    t.size = {0.8f, 1.5f, 0.8f};
    t.isTrigger = true;
    return c;
}

// A passenger waiting at the stop, with its own kinematic body and a solid collider.
GameObject& passengerAt(Vec3 at) {
    GameObject& p = createObject("Passenger");
    p.transform.setPosition(at);
    p.addComponent<BoxCollider>().size = {0.5f, 1.8f, 0.5f};
    auto& rb = p.addComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.mass = 70;
    return p;
}

// Sits the passenger down the way the game does: onto the seat's pose, then under the seat.
void sit(GameObject& passenger, GameObject& seat) {
    passenger.transform.setPosition(seat.transform.position());
    passenger.transform.setRotation(seat.transform.rotation());
    passenger.transform.setParent(&seat.transform, true);
}

// Steps whole physics steps, pushing the coach forward with a force each step.
void push(engine::World& world, Rigidbody& coach, float newtons, int steps,
          const std::function<void()>& eachFrame = {}) {
    for (int i = 0; i < steps; ++i) {
        coach.addForce({0, 0, newtons});
        if (eachFrame) eachFrame();
        world.system<engine::PhysicsWorld>().physicsStep(Time::kFixedStep);
    }
}

}  // namespace

TEST(PhysicsNestedBodies, SeatedKinematicPassengerRidesAlongWithoutHoldingTheCoach) {
    struct Case {
        const char* what;
        int passengers;
        bool walksInside;  // the game moves the passenger within the coach every frame
    };
    const Case cases[] = {
        {"one seated passenger", 1, false},
        {"three seated passengers", 3, false},
        {"a passenger walking inside the coach", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        Coach coach = coachAt({0, 2, 0});
        std::vector<GameObject*> riders;
        for (int i = 0; i < c.passengers; ++i)
            riders.push_back(&passengerAt({4.0f + i, 0.9f, 2}));
        push(world, *coach.body, 0, 10);  // the coach stands at the stop
        for (GameObject* p : riders) sit(*p, *coach.seat);
        push(world, *coach.body, 0, 5);

        // Standing, the coach is where it was: the riders inside did not shove it.
        EXPECT_NEAR(glm::distance(coach.root->transform.position(), Vec3(0, 2, 0)), 0, 0.01f);

        // 20 kN on 1000 kg for 1 s: 20 m/s, 10 m.
        float walked = 0;
        push(world, *coach.body, 20000, 50, [&] {
            if (!c.walksInside) return;
            walked += 0.01f;
            riders[0]->transform.localPosition = {0, 0, -walked};
        });
        EXPECT_NEAR(coach.body->velocity.z, 20, 0.5f);
        EXPECT_NEAR(coach.root->transform.position().z, 10, 0.5f);
        EXPECT_NEAR(coach.root->transform.position().x, 0, 0.01f);
        EXPECT_NEAR(coach.root->transform.position().y, 2, 0.01f);
        EXPECT_NEAR(math::angle(coach.root->transform.rotation(), Quat{1, 0, 0, 0}), 0, 0.1f);

        // Each rider is still where the game put it within its seat.
        for (GameObject* p : riders) {
            const Vec3 local = c.walksInside ? Vec3(0, 0, -walked) : Vec3(0, 0, 0);
            EXPECT_NEAR(glm::distance(p->transform.localPosition, local), 0, 1e-3f);
            const Vec3 expected = coach.seat->transform.position() +
                                  coach.seat->transform.rotation() * local;
            EXPECT_NEAR(glm::distance(p->transform.position(), expected), 0, 1e-3f);
            EXPECT_EQ(p->transform.parent(), &coach.seat->transform);
        }

        // Coasting on, the coach keeps its speed: nothing puts it back or drags it.
        const float zBefore = coach.root->transform.position().z;
        push(world, *coach.body, 0, 25);
        EXPECT_NEAR(coach.root->transform.position().z - zBefore, 10, 0.3f);
    }
}

TEST(PhysicsNestedBodies, GameMovingTheCoachStillTeleportsItWithItsRiders) {
    engine::World world;
    Coach coach = coachAt({0, 2, 0});
    GameObject& rider = passengerAt({4, 0.9f, 2});
    push(world, *coach.body, 0, 5);
    sit(rider, *coach.seat);
    push(world, *coach.body, 0, 5);
    coach.root->transform.setPosition({100, 2, 50});
    push(world, *coach.body, 0, 5);
    EXPECT_NEAR(glm::distance(coach.root->transform.position(), Vec3(100, 2, 50)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(rider.transform.position(), coach.seat->transform.position()), 0,
                1e-3f);
}

TEST(PhysicsNestedBodies, LooseCargoUnderTheTruckStillRestsOnItsBed) {
    engine::World world;
    ground();
    GameObject& truck = box("Truck", {0, 1, 0}, {2.5f, 2, 8}, 8000);
    GameObject& holder = createObject("CargoHolder");
    holder.transform.setParent(&truck.transform, false);
    GameObject& cargo = box("Cargo", {0, 2.6f, 0}, {1, 1, 1}, 100);
    cargo.transform.setParent(&holder.transform, true);
    runSeconds(world, 2);
    // The bed's top is at 2; the cargo's bottom lies on it.
    EXPECT_NEAR(cargo.transform.position().y, 2.5f, 0.05f);
    EXPECT_NEAR(truck.transform.position().y, 1, 0.05f);
}

TEST(PhysicsNestedBodies, WheeledCoachDrivesOffWithItsPassengersSeatedAsWithoutThem) {
    float driven[2] = {};
    for (int passengers : {0, 2}) {
        SCOPED_TRACE(passengers);
        engine::World world;
        PlayerInput input;
        ground(2000);
        TruckParts coach = truck("Coach");
        VehicleSettings::setActivePlayerVehicle(coach.controller);
        GameObject& seat = createObject("Seat01");
        seat.transform.setParent(&coach.root->transform, false);
        seat.transform.localPosition = {0.5f, 0.3f, -1};
        std::vector<GameObject*> riders;
        for (int i = 0; i < passengers; ++i) riders.push_back(&passengerAt({6.0f + i, 0.9f, 0}));
        runSeconds(world, 2);
        for (GameObject* p : riders) sit(*p, seat);
        runSeconds(world, 1);
        const Vec3 start = coach.root->transform.position();
        input.throttle(1);
        runSeconds(world, 4);
        driven[passengers ? 1 : 0] = glm::distance(coach.root->transform.position(), start);
        for (GameObject* p : riders)
            EXPECT_NEAR(glm::distance(p->transform.position(), seat.transform.position()), 0, 1e-3f);
    }
    EXPECT_GT(driven[0], 5);
    EXPECT_NEAR(driven[1], driven[0], driven[0] * 0.02f);
}
