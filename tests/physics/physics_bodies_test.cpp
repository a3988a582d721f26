// Rigid bodies on small scenes: falling, resting, mass, drag, kinematic bodies, moves by the
// game, compound shapes, layers and ray tests.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "PhysicsScene.h"

using namespace hb;
using namespace hb::test;

namespace {

// The two ways a body moves: as physics drives it (dynamic) or only where the game puts it
// (kinematic).
struct BodyKind {
    const char* what;
    bool kinematic;
};
constexpr BodyKind kBodyKinds[] = {{"dynamic", false}, {"kinematic", true}};

// A unit box of that kind, named after it, standing on the ground at the origin.
GameObject& boxOf(const BodyKind& kind) {
    GameObject& b = box(kind.what, {0, 0.5f, 0});
    b.getComponent<Rigidbody>()->isKinematic = kind.kinematic;
    return b;
}

}  // namespace

TEST(PhysicsBodies, DroppedBoxComesToRestOnTheGround) {
    engine::World world;
    ground();
    GameObject& b = box("Crate", {0, 3, 0});
    runSeconds(world, 3);
    EXPECT_NEAR(b.transform.position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(b.getComponent<Rigidbody>()->velocity), 0.05f);
    EXPECT_NEAR(math::angle(b.transform.rotation(), Quat{1, 0, 0, 0}), 0, 1.0f);
}

TEST(PhysicsBodies, BodyOnAChildObjectsColliderRestsOnThatCollider) {
    engine::World world;
    ground();
    GameObject& root = createObject("Cart");
    root.transform.setPosition({0, 3, 0});
    root.addComponent<Rigidbody>().mass = 10;
    GameObject& foot = createObject("Foot");
    foot.transform.setParent(&root.transform, false);
    foot.transform.localPosition = {0, -1, 0};
    foot.addComponent<BoxCollider>().size = {2, 0.5f, 2};
    runSeconds(world, 3);
    // The foot's bottom (0.25 below the foot) stands on the ground.
    EXPECT_NEAR(root.transform.position().y, 1.25f, 0.03f);
    EXPECT_NEAR(foot.transform.position().y, 0.25f, 0.03f);
}

TEST(PhysicsBodies, HeavierBodyGainsLessSpeedFromTheSameForce) {
    engine::World world;
    struct Case {
        float mass;
        float expectedSpeed;  // 10 N for 1 s, no gravity
    };
    const Case cases[] = {{1, 10}, {4, 2.5f}, {20, 0.5f}};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = box("B" + std::to_string(i), {i * 10.0f, 5, 0}, {1, 1, 1}, cases[i].mass);
        auto* rb = o.getComponent<Rigidbody>();
        rb->useGravity = false;
        bodies.push_back(rb);
    }
    // 50 steps of 10 N.
    for (int step = 0; step < 50; ++step) {
        for (auto* rb : bodies) rb->addForce({0, 0, 10});
        world.system<engine::PhysicsWorld>().physicsStep(Time::kFixedStep);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(bodies[i]->velocity.z, cases[i].expectedSpeed, cases[i].expectedSpeed * 0.02f)
            << "mass " << cases[i].mass;
}

TEST(PhysicsBodies, DragSlowsACoastingBodyAndMoreDragSlowsItMore) {
    engine::World world;
    const float drags[] = {0, 1, 4};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = box("B" + std::to_string(i), {i * 10.0f, 5, 0});
        auto* rb = o.getComponent<Rigidbody>();
        rb->useGravity = false;
        rb->drag = drags[i];
        rb->velocity = {0, 0, 10};
        bodies.push_back(rb);
    }
    runSeconds(world, 1);
    EXPECT_NEAR(bodies[0]->velocity.z, 10, 1e-3f);
    EXPECT_LT(bodies[1]->velocity.z, 9.9f);
    EXPECT_LT(bodies[2]->velocity.z, bodies[1]->velocity.z);
    // About v / (1 + drag * dt) per step.
    EXPECT_NEAR(bodies[1]->velocity.z, 10 * std::pow(1 / 1.02f, 50), 0.3f);
}

TEST(PhysicsBodies, ChangingMassAtRunTimeChangesHowAForceMovesIt) {
    engine::World world;
    GameObject& o = box("B", {0, 5, 0});
    auto* rb = o.getComponent<Rigidbody>();
    rb->useGravity = false;
    world.frame(kFrame);
    rb->mass = 10;
    for (int step = 0; step < 50; ++step) {
        rb->addForce({10, 0, 0});
        world.system<engine::PhysicsWorld>().physicsStep(Time::kFixedStep);
    }
    EXPECT_NEAR(rb->velocity.x, 1.0f, 0.02f);
}

TEST(PhysicsBodies, KinematicBodyIgnoresGravityAndWhatFallsOnIt) {
    engine::World world;
    GameObject& table = box("Table", {0, 2, 0}, {4, 0.5f, 4}, 1);
    table.getComponent<Rigidbody>()->isKinematic = true;
    GameObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1}, 500);
    runSeconds(world, 3);
    EXPECT_EQ(table.transform.position(), Vec3(0, 2, 0));
    EXPECT_NEAR(crate.transform.position().y, 2.75f, 0.05f);
}

TEST(PhysicsBodies, GameMovingAnObjectTeleportsItsBodyAtOnce) {
    engine::World world;
    ground();
    for (const BodyKind& c : kBodyKinds) {
        GameObject& b = boxOf(c);
        runSeconds(world, 0.5f);
        b.transform.setPosition({30, 0.5f, 5});
        b.transform.setRotation(math::euler(0, 90, 0));
        runSeconds(world, 0.5f);
        EXPECT_NEAR(glm::distance(b.transform.position(), Vec3(30, 0.5f, 5)), 0, 0.02f) << c.what;
        EXPECT_NEAR(math::angle(b.transform.rotation(), math::euler(0, 90, 0)), 0, 1) << c.what;
        destroy(b);
        world.frame(kFrame);
    }
}

TEST(PhysicsBodies, SwitchedOffBodyComesBackWhereTheGamePutIt) {
    engine::World world;
    ground();
    GameObject& b = box("Truck", {0, 0.5f, 0});
    runSeconds(world, 0.2f);
    b.setActive(false);
    b.transform.setPosition({50, 3, 0});
    runSeconds(world, 0.2f);
    EXPECT_EQ(b.transform.position(), Vec3(50, 3, 0));  // nothing moves a switched-off body
    b.setActive(true);
    runSeconds(world, 2);
    EXPECT_NEAR(b.transform.position().x, 50, 0.01f);
    EXPECT_NEAR(b.transform.position().y, 0.5f, 0.03f);
}

TEST(PhysicsBodies, HeightFieldCarriesWhatFallsOnIt) {
    engine::World world;
    GameObject& g = createObject("Terrain");
    g.transform.setPosition({-50, 0, -50});
    auto& hf = g.addComponent<HeightFieldCollider>();
    hf.samplesX = 3;
    hf.samplesZ = 3;
    hf.size = {100, 1, 100};
    hf.heights = Array<float>{2, 2, 2, 2, 2, 2, 2, 2, 2};
    GameObject& b = box("Crate", {0, 5, 0});
    runSeconds(world, 3);
    EXPECT_NEAR(b.transform.position().y, 2.5f, 0.05f);
}

TEST(PhysicsQueries, RayHitsTheNearestColliderOnTheAskedLayers) {
    engine::World world;
    GameObject& g = ground();
    g.layer = 8;
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    crate.getComponent<Rigidbody>()->isKinematic = true;
    triggerBox("Zone", {0, 3, 0}, {2, 2, 2});
    world.frame(kFrame);

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
    EXPECT_NEAR(hit.distance, 9, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.rigidbody, crate.getComponent<Rigidbody>());

    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 100, hit, Physics::kAllLayers, true));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");

    ASSERT_TRUE(Physics::raycast({5, 10, 0}, {0, -1, 0}, 100, hit, 1 << 8));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_FALSE(Physics::raycast({5, 10, 0}, {0, -1, 0}, 100, hit, 1 << 0));
    EXPECT_FALSE(Physics::raycast({5, 10, 0}, {0, -1, 0}, 5, hit));
}

TEST(PhysicsQueries, IgnoredLayerPairsPassThroughEachOther) {
    engine::World world;
    GameObject& g = ground();
    g.layer = 3;
    GameObject& ghost = box("Ghost", {0, 2, 0});
    ghost.layer = 5;
    GameObject& solid = box("Solid", {5, 2, 0});
    Physics::ignoreLayerCollision(3, 5);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(5, 3));
    runSeconds(world, 1);
    EXPECT_LT(ghost.transform.position().y, -1);
    EXPECT_NEAR(solid.transform.position().y, 0.5f, 0.03f);
}

TEST(PhysicsQueries, RayTestSeesABodyWhereTheGameJustPutIt) {
    engine::World world;
    ground();
    for (const BodyKind& c : kBodyKinds) {
        GameObject& b = boxOf(c);
        runSeconds(world, 0.2f);
        b.transform.setPosition({40, 0.5f, 0});
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({40, 10, 0}, {0, -1, 0}, 20, hit)) << c.what;
        EXPECT_EQ(hit.collider->gameObject().name, c.what);
        EXPECT_NEAR(hit.distance, 9, 1e-3f) << c.what;
        destroy(b);
        world.frame(kFrame);
    }
}

TEST(PhysicsQueries, SceneryMovedThroughAnyParentIsMetWhereItNowStands) {
    // Scenery that stands still is not worked out again for each ray; a move anywhere up its
    // chain of parents, a new scale, or a new parent under the same local pose still counts.
    engine::World world;
    GameObject& street = createObject("Street");
    GameObject& block = createObject("Block");
    block.transform.setParent(&street.transform, false);
    GameObject& wall = createObject("Wall");
    wall.transform.setParent(&block.transform, false);
    wall.transform.localPosition = {2, 0, 0};
    wall.addComponent<BoxCollider>().size = {1, 1, 1};
    GameObject& elsewhere = createObject("Elsewhere");
    elsewhere.transform.setPosition({0, 0, 60});
    world.frame(kFrame);

    // The height a ray straight down at (x, z) meets, or a negative number for a miss.
    auto metAt = [](const Vec3& at) {
        RaycastHit hit;
        return Physics::raycast({at.x, 10, at.z}, {0, -1, 0}, 20, hit) ? hit.point.y : -1.0f;
    };
    struct Move {
        const char* what;
        std::function<void()> move;
    };
    const Move moves[] = {
        {"the street moved", [&] { street.transform.localPosition = {20, 0, 0}; }},
        {"the block turned", [&] { block.transform.localRotation = math::euler(0, 90, 0); }},
        {"the block grew", [&] { block.transform.localScale = {1, 3, 1}; }},
        {"the wall rose", [&] { wall.transform.localPosition.y = 1; }},
        {"the wall went under another parent", [&] { wall.transform.setParent(&elsewhere.transform, false); }},
    };
    for (const Move& m : moves) {
        metAt(wall.transform.position());  // the world as it stood
        const Vec3 before = wall.transform.position();
        m.move();
        const Vec3 now = wall.transform.position();
        EXPECT_NEAR(metAt(now), now.y + 0.5f * wall.transform.lossyScale().y, 1e-3f) << m.what;
        if (glm::distance(Vec2(before.x, before.z), Vec2(now.x, now.z)) > 1.5f)
            EXPECT_LT(metAt(before), 0) << m.what << ": nothing is left where it stood";
    }
}

TEST(PhysicsQueries, RaysOfABatchSeeTheWorldAsAtTheFirstAndAfterItAsItIs) {
    // The follow camera tries spot after spot in one batch; what moves after it is met again.
    engine::World world;
    GameObject& post = createObject("Post");
    post.addComponent<BoxCollider>().size = {1, 1, 1};
    world.frame(kFrame);
    RaycastHit hit;
    {
        Physics::RayBatch outer;
        EXPECT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
        {
            Physics::RayBatch inner;  // batches nest: the outer one still holds
        }
        post.transform.setPosition({30, 0, 0});
        EXPECT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, hit)) << "within the batch: where it stood";
    }
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, hit)) << "after the batch";
    EXPECT_TRUE(Physics::raycast({30, 10, 0}, {0, -1, 0}, 20, hit)) << "after the batch";
    {
        Physics::RayBatch rays;
        EXPECT_TRUE(Physics::raycast({30, 10, 0}, {0, -1, 0}, 20, hit));
        post.transform.setPosition({-30, 0, 0});
        world.system<engine::PhysicsWorld>().physicsStep(Time::kFixedStep);
        EXPECT_TRUE(Physics::raycast({-30, 10, 0}, {0, -1, 0}, 20, hit)) << "a step inside the batch moves it";
    }
}

TEST(PhysicsQueries, TriggersLeftBehindByRaysThatCannotMeetThemAreMetWhereTheyNowStand) {
    // A ray that cannot hit triggers does not bring them up to date; the next one that can,
    // inside a batch or not, meets them where they stand, and a collider that turned from
    // trigger to solid (or back) counts as what it is now for every ray.
    engine::World world;
    GameObject& zone = triggerBox("Zone", {0, 0, 0}, {1, 1, 1});
    world.frame(kFrame);
    auto solidAt = [](float x) {
        RaycastHit hit;
        return Physics::raycast({x, 10, 0}, {0, -1, 0}, 20, hit);
    };
    auto triggerAt = [](float x) {
        RaycastHit hit;
        return Physics::raycast({x, 10, 0}, {0, -1, 0}, 20, hit, Physics::kAllLayers, true);
    };
    struct Case {
        const char* what;
        bool batched;
    };
    for (const Case& c : {Case{"one ray at a time", false}, Case{"in one batch", true}}) {
        zone.transform.setPosition({0, 0, 0});
        zone.getComponent<BoxCollider>()->isTrigger = true;
        world.frame(kFrame);
        std::optional<Physics::RayBatch> batch;
        if (c.batched) batch.emplace();
        if (!c.batched) {
            // A trigger-blind ray first, then the zone moves: a batch would hold the world as
            // it stood, so only single rays see this move.
            EXPECT_FALSE(solidAt(0)) << c.what;
            zone.transform.setPosition({20, 0, 0});
        } else {
            zone.transform.setPosition({20, 0, 0});
            EXPECT_FALSE(solidAt(20)) << c.what << ": triggers are not met by this ray";
        }
        EXPECT_TRUE(triggerAt(20)) << c.what << ": where the zone now stands";
        EXPECT_FALSE(triggerAt(0)) << c.what << ": nothing is left where it stood";
        batch.reset();
        zone.getComponent<BoxCollider>()->isTrigger = false;
        EXPECT_TRUE(solidAt(20)) << c.what << ": turned solid, met by a trigger-blind ray";
        zone.getComponent<BoxCollider>()->isTrigger = true;
        EXPECT_FALSE(solidAt(20)) << c.what << ": a trigger again, passed through";
        EXPECT_TRUE(triggerAt(20)) << c.what;
    }
}

TEST(PhysicsQueries, RayMeetsTheTopOfALargeGroundBoxExactly) {
    // Ground boxes span whole levels; wheels and cameras need their top to the millimetre.
    engine::World world;
    ground(4000);
    world.frame(kFrame);
    for (float x : {0.0f, 37.3f, -1500.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({x, 1, 12.5f}, {0, -1, 0}, 5, hit));
        EXPECT_NEAR(hit.point.y, 0, 1e-4f) << x;
        EXPECT_NEAR(hit.distance, 1, 1e-4f) << x;
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f) << x;
    }
}

TEST(PhysicsBodies, BodyReleasedFromKinematicMovesUnderPhysicsAgain) {
    // A bus is frozen while its door is open and released when the door closes.
    engine::World world;
    ground();
    GameObject& b = box("Bus", {0, 5, 0}, {2, 1, 4}, 500);
    auto* rb = b.getComponent<Rigidbody>();
    rb->velocity = {3, 0, 0};
    runSeconds(world, 0.2f);
    rb->isKinematic = true;
    runSeconds(world, 0.5f);
    const Vec3 held = b.transform.position();
    EXPECT_EQ(rb->velocity, Vec3(0, 0, 0));  // reads as standing still
    rb->isKinematic = false;
    runSeconds(world, 3);
    EXPECT_NEAR(b.transform.position().y, 0.5f, 0.03f);  // fell to the ground
    rb->addForce({0, 0, 500 * 20}, ForceMode::Impulse);
    runSeconds(world, 0.5f);
    EXPECT_GT(b.transform.position().z, held.z + 1);
}
