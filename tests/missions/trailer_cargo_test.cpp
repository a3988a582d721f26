// Trailer coupling on the hitch tagged "Joint_01", cargo that falls onto the ground, the
// checkpoints and the reset.
#include "MissionScene.h"
#include "missions/EuroTruckJoint.h"
#include "missions/cargoManager.h"
#include "missions/checkPointgeter.h"
#include "missions/iAmCheckPoint.h"
#include "missions/iamDown.h"
#include "missions/resetPlayer.h"
#include "missions/trailerAttached.h"
#include "platform/vehicle/VehicleCamera.h"

using namespace hb;
using namespace hb::test;

namespace {

// A trailer standing at z = 20 held by its joint, its coupling trigger at its front; the truck
// behind it at the origin, its hitch a small block at its rear end, facing away (-Z).
struct TrailerWorld : MissionWorld {
    VehicleController* vehicle = nullptr;
    GameObject* hitch = nullptr;
    GameObject* trailer = nullptr;
    GameObject* point = nullptr;
    GameObject* arrow = nullptr;
    GameObject* boundary = nullptr;
    EuroTruckJoint* coupling = nullptr;
    VehicleCamera* camera = nullptr;
    trailerAttached* record = nullptr;

    TrailerWorld() {
        vehicle = &glidingVehicle("Truck", {0, 0, 0}, 180, {2, 2, 6});
        truck = &vehicle->gameObject();
        hitch = &object("Hitch", truck, {0, 0, -3.5f});
        hitch->tag = "Joint_01";
        hitch->addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        camera = &object("Camera").addComponent<VehicleCamera>();
        record = &truck->addComponent<trailerAttached>();
        record->mCamera = camera;
        record->height = 7;
        record->distance = 16;

        trailer = &object("Trailer", nullptr, {0, 0, 20});
        trailer->tag = "Trailer";
        trailer->addComponent<BoxCollider>().size = {2, 2, 8};
        trailer->addComponent<Rigidbody>().useGravity = false;
        auto& joint = trailer->addComponent<ConfigurableJoint>();
        joint.anchor = {0, 0, -4.5f};
        joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
        GameObject& front = object("Coupling", trailer, {0, 0, -5});
        trigger(front, {2, 2, 2});
        point = &object("TrailerPoint", nullptr, {0, 0, -8.5f});
        point->transform.setEulerAngles({0, 180, 0});
        arrow = &object("Arrow");
        boundary = &object("Boundary");
        coupling = &front.addComponent<EuroTruckJoint>();
        coupling->_ConfigurableJoint = &joint;
        coupling->arrow = arrow;
        coupling->trailerPoint = point;
        coupling->trailer = trailer;
        coupling->boundary = boundary;
    }
};

class Trailer : public ::testing::Test, protected TrailerWorld {};

// Drives the truck backward at 3 m/s until the coupling reports.
void reverseInto(TrailerWorld& w) {
    w.vehicle->rigidbody()->velocity = {0, 0, 3};
    w.runUntil([&] { return w.coupling->attached; }, 8);
    w.vehicle->rigidbody()->velocity = {0, 0, 0};
}

}  // namespace

TEST(TrailerCoupling, TheHitchCouplesTheTrailerToTheTruckItBelongsTo) {
    struct Case {
        bool named;         // TruckEngine and parent set in the scene, or left to the hitch
        bool hitchTrigger;  // the hitch a trigger box rather than a solid one
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "named " << c.named << ", trigger hitch " << c.hitchTrigger);
        TrailerWorld w;
        w.hitch->getComponent<BoxCollider>()->isTrigger = c.hitchTrigger;
        if (c.named) {
            w.coupling->TruckEngine = w.truck;
            w.coupling->parent = w.record;
        }
        reverseInto(w);
        ASSERT_TRUE(w.coupling->attached);
        EXPECT_TRUE(EuroTruckJoint::instance->attached);
        EXPECT_TRUE(w.record->attached);
        EXPECT_EQ(w.coupling->_ConfigurableJoint->connectedBody.tryGet(), w.vehicle->rigidbody());
        EXPECT_NEAR(w.trailer->transform.position().z, -8.5f, 1e-3f);
        EXPECT_NEAR(w.trailer->transform.eulerAngles().y, 180, 1e-2f);
        EXPECT_FLOAT_EQ(w.camera->TPSHeight, 7);
        EXPECT_FLOAT_EQ(w.camera->TPSDistance, 16);
        EXPECT_FALSE(w.boundary->activeSelf());
        w.frames(1);
        EXPECT_EQ(findObject("Arrow"), nullptr);
        EXPECT_GE(w.logCount("name ==Joint_01"), 1);

        // Coupled, the trailer follows the truck.
        const float before = w.trailer->transform.position().z;
        w.vehicle->rigidbody()->velocity = {0, 0, -3};
        w.run(1);
        EXPECT_LT(w.trailer->transform.position().z, before - 1.5f);
    }
}

TEST_F(Trailer, AnythingElseEnteringTheCouplingOnlyWritesItsTag) {
    GameObject& crate = object("Crate", nullptr, {0, 0, 10});
    crate.tag = "box";
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>().useGravity = false;
    crate.getComponent<Rigidbody>()->velocity = {0, 0, 6};
    run(2);
    EXPECT_EQ(logCount("name ==box"), 1);
    EXPECT_FALSE(coupling->attached);
    EXPECT_NE(findObject("Arrow"), nullptr);
    EXPECT_EQ(coupling->_ConfigurableJoint->connectedBody.tryGet(), nullptr);
}

namespace {

// A cargo piece dropped from 3 m onto ground with the given tag; the reset button beside it.
struct CargoWorld : MissionWorld {
    GameObject* cargo = nullptr;
    GameObject* resetButton = nullptr;
    explicit CargoWorld(const std::string& groundTag) {
        GameObject& ground = object("Ground", nullptr, {0, -0.5f, 0});
        ground.tag = groundTag;
        ground.addComponent<BoxCollider>().size = {50, 1, 50};
        resetButton = &object("reset");
        GameObject& set = object("CargoSet");
        cargo = &object("Box", &set, {0, 3, 0});
        cargo->tag = "cargo";
        cargo->addComponent<BoxCollider>();
        cargo->addComponent<Rigidbody>();
        cargo->addComponent<iamDown>();
    }
};

}  // namespace

TEST(Cargo, OnTheGroundItFailsTheLevelThreeSecondsLaterOnce) {
    CargoWorld w("env");
    ASSERT_TRUE(w.runUntil([&] { return w.cargo->compareTag("change"); }, 3));
    EXPECT_FALSE(w.resetButton->activeSelf());
    EXPECT_EQ(w.cargo->transform.parent(), nullptr);
    w.run(2.9f);
    EXPECT_EQ(w.failures, 0);
    w.run(0.2f);
    EXPECT_EQ(w.failures, 1);
    // Time back on (the panel's replay is a scene load; here: more bumps on the ground).
    Time::setTimeScale(1);
    w.cargo->getComponent<Rigidbody>()->velocity = {0, 4, 0};
    w.run(5);
    EXPECT_EQ(w.failures, 1);
}

TEST(Cargo, CratesFallingTogetherFailTheLevelOnce) {
    CargoWorld w("env");
    GameObject& second = object("Box2", &w.cargo->transform.parent()->gameObject(), {2, 3.2f, 0});
    second.tag = "cargo";
    second.addComponent<BoxCollider>();
    second.addComponent<Rigidbody>();
    second.addComponent<iamDown>();
    ASSERT_TRUE(w.runUntil([&] { return w.cargo->compareTag("change") && second.compareTag("change"); }, 3));
    w.run(3.5f);
    EXPECT_EQ(w.failures, 1);
    // The replay's loading screen lets time run: the other crate stays silent.
    Time::setTimeScale(1);
    w.run(5);
    EXPECT_EQ(w.failures, 1);
}

TEST(Cargo, TouchingAnythingButTheGroundDoesNothing) {
    CargoWorld w("Untagged");
    w.run(5);
    EXPECT_TRUE(w.cargo->compareTag("cargo"));
    EXPECT_TRUE(w.resetButton->activeSelf());
    EXPECT_EQ(w.failures, 0);
}

TEST(Cargo, TheCurrentLevelsSetIsSwitchedOn) {
    MissionWorld w;
    w.level = 2;
    GameObject& holder = object("Cargo");
    for (int i = 0; i < 4; ++i) object("Set" + std::to_string(i), &holder).setActive(false);
    holder.addComponent<cargoManager>();
    w.frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(holder.transform.getChild(i).gameObject().activeSelf(), i == 2) << i;

    // A level without a set of its own is named in the log and changes nothing.
    w.level = 7;
    Log::clearCaptured();
    holder.getComponent<cargoManager>()->activeCargo();
    ASSERT_FALSE(Log::captured().empty());
    EXPECT_NE(Log::captured().back().find("level index 7"), std::string::npos);
}

namespace {

// Two checkpoints along the road the truck glides through, and the reset button's relay.
struct ResetWorld : TrailerWorld {
    resetPlayer* reset = nullptr;
    checkPointgeter* relay = nullptr;
    GameObject* cp1 = nullptr;
    GameObject* cp2 = nullptr;
    ResetWorld() {
        level = 4;
        relay = &object("ResetButton").addComponent<checkPointgeter>();
        reset = &object("Reset").addComponent<resetPlayer>();
        reset->checkpointergetter = relay;
        for (int i = 0; i < 2; ++i) {
            GameObject& cp = object("Checkpoint" + std::to_string(i + 1), nullptr, {0, 0, -20.0f - 20 * i});
            cp.transform.setEulerAngles({0, 90.0f * (i + 1), 0});
            trigger(cp, {6, 4, 2});
            cp.addComponent<iAmCheckPoint>().mReset = reset;
            (i == 0 ? cp1 : cp2) = &cp;
        }
        run(0.6f);  // the reset has taken the truck and told the button
    }
};

class Reset : public ::testing::Test, protected ResetWorld {};

}  // namespace

TEST_F(Reset, BeforeCouplingTheTruckGoesBackToTheLevelsSpawnPoint) {
    ASSERT_EQ(relay->resetPlayr.tryGet(), reset);
    relay->resetMe();
    EXPECT_EQ(placedAt, 4);
}

TEST_F(Reset, AfterCouplingTheTruckStandsAtTheLastCheckpointPassed) {
    reverseInto(*this);
    ASSERT_TRUE(coupling->attached);

    // Coupled, no checkpoint yet: nowhere to go, the truck stays movable.
    const Vec3 here = truck->transform.position();
    relay->resetMe();
    EXPECT_EQ(truck->transform.position(), here);
    EXPECT_FALSE(vehicle->rigidbody()->isKinematic);

    vehicle->rigidbody()->velocity = {0, 0, -10};  // through both checkpoints
    run(5);
    EXPECT_EQ(reset->currentCheckPoint.tryGet(), cp2);
    relay->resetMe();
    EXPECT_NEAR(glm::distance(truck->transform.position(), cp2->transform.position()), 0, 1e-3f);
    EXPECT_NEAR(truck->transform.eulerAngles().y, 180, 1e-2f);
    EXPECT_FALSE(vehicle->rigidbody()->isKinematic);
    EXPECT_EQ(placedAt, -1);
    run(0.5f);
    EXPECT_NEAR(glm::distance(truck->transform.position(), cp2->transform.position()), 0, 0.5f);

    // Passing the older checkpoint again makes it current again.
    truck->transform.setPosition({0, 0, -12});
    vehicle->rigidbody()->velocity = {0, 0, -10};
    run(0.8f);
    EXPECT_EQ(reset->currentCheckPoint.tryGet(), cp1);
}

TEST_F(Reset, AfterCouplingTheTrailerComesAlongBehindTheTruck) {
    // The coupling pose rides on the truck, as the gameplay scene's does.
    point->transform.setParent(&truck->transform, false);
    point->transform.localPosition = {0, 0, -8};
    point->transform.setLocalEulerAngles({0, 180, 0});
    reverseInto(*this);
    ASSERT_TRUE(coupling->attached);
    vehicle->rigidbody()->velocity = {0, 0, -10};
    run(5);
    ASSERT_EQ(reset->currentCheckPoint.tryGet(), cp2);
    trailer->getComponent<Rigidbody>()->velocity = {0, 0, -10};

    relay->resetMe();
    EXPECT_NEAR(glm::distance(truck->transform.position(), cp2->transform.position()), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(trailer->transform.position(), point->transform.position()), 0, 1e-3f);
    EXPECT_NEAR(glm::angle(glm::inverse(point->transform.rotation()) * trailer->transform.rotation()), 0, 1e-3f);
    EXPECT_EQ(trailer->getComponent<Rigidbody>()->velocity, Vec3(0, 0, 0));
    EXPECT_FALSE(trailer->getComponent<Rigidbody>()->isKinematic);
    // Nothing pulls the truck away from the checkpoint through the hitch.
    run(1);
    EXPECT_NEAR(glm::distance(truck->transform.position(), cp2->transform.position()), 0, 0.1f);
    EXPECT_NEAR(glm::distance(trailer->transform.position(), point->transform.position()), 0, 0.1f);
}

TEST(ResetAtRest, EveryResetPutsTheTruckDownAtRest) {
    for (const bool coupled : {false, true}) {
        SCOPED_TRACE(coupled ? "coupled, at the checkpoint" : "not coupled, at the spawn point");
        ResetWorld w;
        if (coupled) {
            reverseInto(w);
            ASSERT_TRUE(w.coupling->attached);
            w.vehicle->rigidbody()->velocity = {0, 0, -10};
            w.run(5);
        }
        Rigidbody& body = *w.vehicle->rigidbody();
        body.velocity = {4, 0, -12};
        body.angularVelocity = {0, 1.5f, 0};
        w.relay->resetMe();
        EXPECT_EQ(body.velocity, Vec3(0, 0, 0));
        EXPECT_EQ(body.angularVelocity, Vec3(0, 0, 0));
        EXPECT_FALSE(body.isKinematic);
    }
}
