// Trigger and collision reports: one enter, one stay per step, one exit, whichever way the
// collider leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"

using namespace hb;
using namespace hb::test;

// Puts colliders into and out of each other and checks what a ReportLog on either side hears about
// it. Each test builds its own world, adds the logs before any step runs so that the first enter
// is caught, moves the objects by velocity, gravity or a direct change of position, and then reads
// the counts and entries. Table tests take a new world for each case, so no overlap or count
// carries over. Steps run 50 to the second, which is where the expected stay counts come from.
HB_COMPONENT(ReportLog);

namespace {

// A ball gliding along x without gravity.
GameObject& glidingBall(Vec3 at, float speed) {
    GameObject& o = createObject("Ball");
    o.transform.setPosition(at);
    o.addComponent<SphereCollider>().radius = 0.5f;
    auto& rb = o.addComponent<Rigidbody>();
    // With gravity off the ball keeps its height, and at speed 0 it stays where it was put, so in
    // the leaving tests nothing but the tested change can end the overlap.
    rb.useGravity = false;
    rb.velocity = {speed, 0, 0};
    return o;
}

}  // namespace

// The ball's radius of 0.5 makes it touch the zone from x = -2.5 to x = 2.5. Starting at -6 with 5
// m/s it enters after about 0.7 s, leaves after about 1.7 s and is near x = 9 when the 3 s are
// over.
TEST(PhysicsTriggers, BodyPassingThroughGivesOneEnterAStayPerStepAndOneExit) {
    engine::World world;
    GameObject& zone = triggerBox("Zone", {0, 0, 0}, {4, 4, 4});
    auto& zoneLog = zone.addComponent<ReportLog>();
    GameObject& ball = glidingBall({-6, 0, 0}, 5);
    auto& ballLog = ball.addComponent<ReportLog>();
    runSeconds(world, 3);

    // Both sides must tell the same story, so the trigger's log and the ball's log go through the
    // same checks.
    for (const ReportLog* log : {&zoneLog, &ballLog}) {
        // Asserted rather than expected, so that a missing report ends the test before first() is
        // dereferenced.
        ASSERT_EQ(log->count("triggerEnter"), 1);
        ASSERT_EQ(log->count("triggerExit"), 1);
        const int entered = log->first("triggerEnter")->step;
        const int left = log->first("triggerExit")->step;
        // Inside for the steps from entering up to the one before leaving: 5 m at 5 m/s.
        EXPECT_EQ(log->count("triggerStay"), left - entered);
        // The step of entering already gives a stay and the step of leaving gives none: entering
        // at step 35 and leaving at step 85 means stays in 35 to 84, 50 of them. The 3 steps of
        // slack allow for where the touch falls within a step.
        EXPECT_NEAR(left - entered, 50, 3);
        for (auto& e : log->entries)
            if (e.hook == "triggerStay") EXPECT_TRUE(e.step >= entered && e.step < left);
    }
    EXPECT_EQ(zoneLog.first("triggerEnter")->other, "Ball");
    EXPECT_EQ(ballLog.first("triggerEnter")->other, "Zone");
    EXPECT_EQ(zoneLog.count("collisionEnter"), 0);
    // The ball went straight through.
    EXPECT_GT(ball.transform.position().x, 8);
}

// The log sits on the zone, which outlives the ball, so the exit can be counted even when the ball
// has been destroyed.
TEST(PhysicsTriggers, ColliderLeavingWhileInsideGivesItsExitAtOnce) {
    struct Case {
        const char* how;
        // A plain function pointer: the lambdas in the table capture nothing and work only on the
        // object handed to them.
        void (*leave)(GameObject& ball);
    };
    const Case cases[] = {
        {"collider switched off", [](GameObject& b) { b.getComponent<Collider>()->setEnabled(false); }},
        {"object switched off", [](GameObject& b) { b.setActive(false); }},
        {"object destroyed", [](GameObject& b) { destroy(b); }},
    };
    for (const Case& c : cases) {
        engine::World world;
        GameObject& zone = triggerBox("Zone", {0, 0, 0}, {4, 4, 4});
        auto& log = zone.addComponent<ReportLog>();
        GameObject& ball = glidingBall({0, 0, 0}, 0);
        runSeconds(world, 0.5f);
        ASSERT_EQ(log.count("triggerEnter"), 1) << c.how;
        c.leave(ball);
        // A single frame has to be enough for the exit to arrive.
        world.frame(kFrame);
        EXPECT_EQ(log.count("triggerExit"), 1) << c.how;
        // Counted after that frame, so only stays given later, when the ball is already gone, make
        // the check below fail.
        const int stays = log.count("triggerStay");
        runSeconds(world, 0.5f);
        EXPECT_EQ(log.count("triggerExit"), 1) << c.how;
        EXPECT_EQ(log.count("triggerStay"), stays) << c.how;
        EXPECT_EQ(log.count("triggerEnter"), 1) << c.how;
    }
}

// The bus is placed by its transform and has no speed of its own, so the overlap must be found
// from its position alone, against a zone that has no Rigidbody added here.
TEST(PhysicsTriggers, KinematicBodyAndStaticTriggerReportToEachOther) {
    engine::World world;
    GameObject& zone = triggerBox("Bay", {0, 0, 0}, {4, 4, 4});
    auto& zoneLog = zone.addComponent<ReportLog>();
    GameObject& bus = box("Bus", {-10, 0, 0});
    bus.getComponent<Rigidbody>()->isKinematic = true;
    auto& busLog = bus.addComponent<ReportLog>();
    runSeconds(world, 0.2f);
    bus.transform.setPosition({0, 0, 0});
    runSeconds(world, 0.5f);
    EXPECT_EQ(zoneLog.count("triggerEnter"), 1);
    EXPECT_EQ(busLog.count("triggerEnter"), 1);
    // Half a second is about 25 steps; asking for 20 leaves room for how frames and steps line up.
    EXPECT_GE(zoneLog.count("triggerStay"), 20);
    // Compared exactly: physics must not shift a kinematic body from where the game put it, not
    // even slightly.
    EXPECT_EQ(bus.transform.position(), Vec3(0, 0, 0));
    bus.transform.setPosition({10, 0, 0});
    runSeconds(world, 0.2f);
    EXPECT_EQ(zoneLog.count("triggerExit"), 1);
}

// Both colliders are triggers, and the pair must still report. The zone hears the child that
// carries the collider, while the log on the parent body hears the zone.
TEST(PhysicsTriggers, TriggerOnAChildOfABodyReportsToTheChildAndTheBody) {
    engine::World world;
    GameObject& zone = triggerBox("Coupling", {0, 0, 0}, {2, 2, 2});
    auto& zoneLog = zone.addComponent<ReportLog>();
    GameObject& truck = glidingBall({-6, 0, 0}, 5);
    // Named apart from the hitch, so the zone's entry shows which of the two objects it was given.
    truck.name = "Truck";
    auto& truckLog = truck.addComponent<ReportLog>();
    GameObject& hitch = createObject("Joint_01");
    hitch.transform.setParent(&truck.transform, false);
    hitch.transform.localPosition = {0, 3, 0};  // only the hitch passes through the zone
    // The zone now spans y from 2 to 4, while the truck's own ball reaches up only to 0.5. The
    // hitch, 0.3 in radius, touches it from x = -1.3 to 1.3, which is about 0.94 s to 1.46 s into
    // the run.
    zone.transform.setPosition({0, 3, 0});
    auto& hc = hitch.addComponent<SphereCollider>();
    hc.radius = 0.3f;
    hc.isTrigger = true;
    runSeconds(world, 3);
    EXPECT_EQ(zoneLog.count("triggerEnter"), 1);
    EXPECT_EQ(zoneLog.first("triggerEnter")->other, "Joint_01");
    EXPECT_EQ(truckLog.count("triggerEnter"), 1);
    EXPECT_EQ(truckLog.first("triggerEnter")->other, "Coupling");
    EXPECT_EQ(zoneLog.count("triggerExit"), 1);
}

TEST(PhysicsCollisions, LandingBoxReportsEnterStaysAndExitWithContacts) {
    engine::World world;
    GameObject& g = ground();
    auto& groundLog = g.addComponent<ReportLog>();
    GameObject& crate = box("Crate", {0, 2, 0});
    auto& crateLog = crate.addComponent<ReportLog>();
    runSeconds(world, 2);
    ASSERT_EQ(crateLog.count("collisionEnter"), 1);
    EXPECT_EQ(crateLog.first("collisionEnter")->other, "Ground");
    EXPECT_EQ(groundLog.count("collisionEnter"), 1);
    // The crate falls 1.5 m in about 0.55 s, leaving some 72 steps on the ground. More than 50
    // stays means that they go on while the crate lies still.
    EXPECT_GT(crateLog.count("collisionStay"), 50);
    EXPECT_NEAR(crateLog.lastNormal.y, 1, 0.01f);   // pushes the crate up
    // The same contact from the ground's side, with its normal turned round.
    EXPECT_NEAR(groundLog.lastNormal.y, -1, 0.01f);
    // Lifted clear of the ground. In the next 0.1 s it falls only about 5 cm, so it cannot land
    // again and blur the exit count.
    crate.transform.setPosition({0, 5, 0});
    runSeconds(world, 0.1f);
    EXPECT_EQ(crateLog.count("collisionExit"), 1);
    EXPECT_EQ(groundLog.count("collisionExit"), 1);
}

TEST(PhysicsCollisions, ImpactCarriesTheRelativeVelocity) {
    engine::World world;
    ground();
    // The crate is 1 m high, so its underside starts 5 m up; the fall takes about 1 s of the 2 s
    // run.
    GameObject& crate = box("Crate", {0, 5.5f, 0});
    auto& log = crate.addComponent<ReportLog>();
    runSeconds(world, 2);
    ASSERT_EQ(log.count("collisionEnter"), 1);
    // Fell 5 m: about 9.9 m/s downward at the touch.
    EXPECT_NEAR(log.enterRelativeVelocity.y, -9.9f, 0.4f);
    // The logged velocity is the crate's as seen from the ground, hence negative y for falling; a
    // straight drop has no sideways part.
    EXPECT_NEAR(log.enterRelativeVelocity.x, 0, 0.01f);
}

// The mirror of the leaving test: here the trigger goes and the ball stays, so the log is on the
// ball, which must hear its exit even from a zone that was destroyed.
TEST(PhysicsTriggers, TriggerGoingAwayTellsWhatWasInsideThatItLeft) {
    struct Case {
        const char* how;
        void (*remove)(GameObject& zone);
    };
    const Case cases[] = {
        {"trigger collider switched off", [](GameObject& z) { z.getComponent<Collider>()->setEnabled(false); }},
        {"trigger object switched off", [](GameObject& z) { z.setActive(false); }},
        {"trigger object destroyed", [](GameObject& z) { destroy(z); }},
    };
    for (const Case& c : cases) {
        engine::World world;
        GameObject& zone = triggerBox("Bay", {0, 0, 0}, {4, 4, 4});
        GameObject& ball = glidingBall({0, 0, 0}, 0);
        auto& log = ball.addComponent<ReportLog>();
        runSeconds(world, 0.3f);
        ASSERT_EQ(log.count("triggerEnter"), 1) << c.how;
        c.remove(zone);
        world.frame(kFrame);
        EXPECT_EQ(log.count("triggerExit"), 1) << c.how;
        const int stays = log.count("triggerStay");
        runSeconds(world, 0.3f);
        EXPECT_EQ(log.count("triggerStay"), stays) << c.how;
        EXPECT_EQ(log.count("triggerExit"), 1) << c.how;
    }
}

// Steps physics directly, without frames, so each change of position is followed by exactly one
// step in which its report must come.
TEST(PhysicsTriggers, KinematicBodyMovedByTheGameReportsFromTheNextStep) {
    engine::World world;
    GameObject& zone = triggerBox("Bay", {0, 0, 0}, {4, 4, 4});
    auto& log = zone.addComponent<ReportLog>();
    GameObject& bus = box("Bus", {-20, 0, 0});
    bus.getComponent<Rigidbody>()->isKinematic = true;
    auto& physics = world.system<engine::PhysicsWorld>();
    // A first step with the bus outside, so that the enter below comes from the move and not from
    // where the body started.
    physics.physicsStep(Time::kFixedStep);
    bus.transform.setPosition({0, 0, 0});
    physics.physicsStep(Time::kFixedStep);
    EXPECT_EQ(log.count("triggerEnter"), 1);
    bus.transform.setPosition({20, 0, 0});
    physics.physicsStep(Time::kFixedStep);
    EXPECT_EQ(log.count("triggerExit"), 1);
}

// A walker's capsule (and a ball) set down by the game beside a box trigger: it is inside just
// when its rounded shape reaches the box's, by face, edge or corner, upright or lying, the box
// square or turned.
TEST(PhysicsTriggers, CapsuleOrBallBesideABoxEntersOnlyWhenTheyTouch) {
    struct Case {
        const char* where;
        bool ball;        // a ball of radius 0.25 instead of the capsule
        // 0 lies along x, 1 stands along y, 2 lies along z.
        int direction;    // the capsule's axis
        float boxYaw;     // degrees
        Vec3 at;          // the centre of the capsule or ball; the box is 2 m each way at the origin
        bool inside;
    };
    // The capsule: radius 0.25, 1.7 m end to end. The box's corners are rounded by 4 cm.
    const float corner = std::sqrt(2.0f);  // a turned box's corner along x
    // The edge cases tell true rounded distance from a box merely widened by the radius. At (1.2,
    // 1.2) both axes are within 1 + 0.25, yet the rounded edge's centre line at 0.96 is 0.24 *
    // 1.414 = 0.34 away; less 0.04 and 0.25 that leaves a gap of 5 cm. At 1.15 the distance is
    // 0.27, and the shapes overlap by about 2 cm.
    const Case cases[] = {
        {"beside a face, 10 cm off", false, 1, 0, {1.35f, 0, 0}, false},
        {"into a face by 10 cm", false, 1, 0, {1.15f, 0, 0}, true},
        {"by an upright edge, 5 cm off", false, 1, 0, {1.2f, 0, 1.2f}, false},
        {"into an upright edge", false, 1, 0, {1.15f, 0, 1.15f}, true},
        {"standing 5 cm above the top", false, 1, 0, {0.3f, 1.9f, 0.2f}, false},
        {"standing 5 cm into the top", false, 1, 0, {0.3f, 1.8f, 0.2f}, true},
        {"lying, its end 5 cm from a face", false, 0, 0, {1.9f, 0.5f, 0}, false},
        {"lying, its end 10 cm into a face", false, 0, 0, {1.75f, 0.5f, 0}, true},
        {"lying along a face, 5 cm above the top", false, 2, 0, {0.5f, 1.3f, 0.3f}, false},
        {"by a turned box's corner, 30 cm off", false, 1, 45, {corner + 0.3f, 0, 0}, false},
        {"into a turned box's corner", false, 1, 45, {corner + 0.2f, 0, 0}, true},
        {"a ball 4 cm off a corner", true, 1, 0, {1.15f, 1.15f, 1.15f}, false},
        {"a ball into a face", true, 1, 0, {0, 0, 1.2f}, true},
    };
    for (const Case& c : cases) {
        engine::World world;
        GameObject& zone = triggerBox("Stop", {0, 0, 0}, {2, 2, 2});
        zone.transform.setRotation(glm::angleAxis(glm::radians(c.boxYaw), Vec3(0, 1, 0)));
        auto& log = zone.addComponent<ReportLog>();
        GameObject& walker = createObject("Walker");
        walker.transform.setPosition(c.at);
        if (c.ball) {
            walker.addComponent<SphereCollider>().radius = 0.25f;
        } else {
            auto& capsule = walker.addComponent<CapsuleCollider>();
            capsule.radius = 0.25f;
            // The height includes both round ends: 0.85 from centre to tip, so standing at y = 1.9
            // the capsule ends at 1.05, just above the box's top at 1.
            capsule.height = 1.7f;
            capsule.direction = c.direction;
        }
        // Kinematic, so neither gravity nor a push changes the small gaps being tested during the
        // 0.1 s.
        walker.addComponent<Rigidbody>().isKinematic = true;
        runSeconds(world, 0.1f);
        EXPECT_EQ(log.count("triggerEnter"), c.inside ? 1 : 0) << c.where;
    }
}
