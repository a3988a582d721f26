// The gameplay scene as the level designers build it: the committed files are what the level
// descriptions make, the coaches are put together the way level setup, the bays and the
// passengers expect, every level has a spawn point and a goal, and every coach drives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/vehicle/VehicleController.h"
#include "level/RunReport.h"
#include "support/EditedAssets.h"

using namespace hb;

namespace {

const std::string kSource = HAULBAY_SOURCE_DIR;
// Built from kSource, so it has to stay below it: globals in one file are initialised from top to
// bottom, and the other way round this would join onto a string not yet constructed.
const std::string kAssets = kSource + "/assets";

// What the tests expect of one coach. The name serves twice: as the object's name in the scene and
// as the stem of its prefab file, so "p3" also loads prefabs/vehicles/p3.json.
struct Coach {
    const char* name;
    int wheels;
};
// Kept in the order of the children of "Vehicles", because the build test compares entry i with
// child i. A coach added or moved in the scene needs the same change here.
const Coach kCoaches[] = {{"p1", 4}, {"p2", 4}, {"p3", 6}, {"p4", 6}, {"p5", 6}};

// Gives null for a null parent as well as for an index past the end, so calls can be nested:
// child(child(v, 0), 0) is null if either step is missing, and one null check at the end covers
// both.
GameObject* child(GameObject* o, std::size_t i) {
    return o && i < o->children().size() ? o->children()[i] : nullptr;
}

// The path is relative to the root and may go through several levels, as in "TruckBay/Trigger1". A
// null root gives null, so the result of root() or of another find() can be passed straight in.
GameObject* find(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    Transform* t = root->transform.find(path);
    return t ? &t->gameObject() : nullptr;
}

// A missing object and an object without a box collider both answer false, so a check on a path
// that no longer exists fails as an ordinary expectation instead of reading through null.
bool isTrigger(GameObject* o) {
    auto* c = o ? o->getComponent<BoxCollider>() : nullptr;
    return c && c->isTrigger;
}

// Loads the committed scene into a world of its own for each test. None of the tests on this
// fixture runs a frame, so they see the objects as loading left them, with the active flags not
// yet touched by play.
class GameplayScene : public ::testing::Test {
protected:
    void SetUp() override {
        world.setAssetRoot(kAssets);
        result = engine::SceneLoader::loadFile(world, kAssets + "/scenes/gameplay.json");
        // A fatal failure in SetUp keeps the test body from running on a half-loaded scene. The
        // text after << is evaluated only when the check fails, so the first error is not asked
        // for after a good load.
        ASSERT_TRUE(result.ok()) << result.errors.front();
    }
    // Looks at the top-level objects only; the first one with the name wins, and null means there
    // is none.
    GameObject* root(const std::string& name) const {
        for (GameObject* r : result.roots)
            if (r->name == name) return r;
        return nullptr;
    }
    engine::World world;
    engine::SceneLoader::Result result;
};

TEST(GameplaySceneFiles, CommittedFilesMatchTheLevelDescriptions) {
    // With --check the generator is run as a comparison, and its exit status is the whole result:
    // anything but 0 fails, which includes a shell that cannot find python3.
    const std::string cmd = "python3 " + kSource + "/tools/levelgen/build.py --check --assets " + kAssets;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run: python3 tools/levelgen/build.py";
}

// A level description the game could not play is refused with a message naming the level and
// the fault, and nothing is written.
struct BadLevel {
    // Also becomes the test's name and part of the copied folder's name, so it must be unique
    // among the cases and made of letters, digits and underscores only, as GoogleTest demands.
    const char* name;
    const char* edit;      // Python statement on `d`, the level 6 description (a bus level)
    const char* message;   // part of the expected message
};

class RefusedLevel : public ::testing::TestWithParam<BadLevel> {};

// Works on a copy of the assets, so the committed levels stay as they are. The last check means
// something only because the copy starts without a built scene: a scenes/gameplay.json found there
// must come from this run.
TEST_P(RefusedLevel, IsNamedAndNothingIsWritten) {
    const BadLevel& c = GetParam();
    const test::EditedAssets copy("levelgen_" + std::string(c.name), kAssets, "levels");
    // Fatal, because with the edit not applied the generator would be given a good level and the
    // checks below would say nothing about the fault.
    ASSERT_TRUE(copy.edit("levels/level06.json", c.edit));
    const auto run = copy.generate("python3 " + kSource + "/tools/levelgen/build.py");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("level06.json"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(copy.dir / "scenes/gameplay.json"));
}

// The function at the end names each case after its entry, so a failure reads
// IsNamedAndNothingIsWritten/noStops rather than a bare number.
INSTANTIATE_TEST_SUITE_P(
    LevelGenerator, RefusedLevel,
    ::testing::Values(
        BadLevel{"seatNoCoachHas", "d['stops'][0]['passengers'][0]['seat'] = 12", "seat 12 is not 0 to 9"},
        BadLevel{"leavesAtAnEarlierStop", "d['stops'][0]['passengers'][0]['leaveAt'] = 1", "must be a later stop"},
        BadLevel{"stopWhoseDoorNeverCloses", "d['stops'].append({'at': [2.5, 180], 'yaw': 0})",
                 "stop 2 has nobody boarding or leaving"},
        BadLevel{"noStops", "d['stops'] = []", "needs at least one stop"},
        BadLevel{"unknownKind", "d['kind'] = 'boat'", "kind must be"},
        BadLevel{"unknownPlaceItem", "d['place']['items'].append({'kind': 'spaceship', 'at': [0, 0]})",
                 "unknown kind"}),
    [](const auto& info) { return std::string(info.param.name); });

// The indices used here are part of what is tested: coaches, seats and the action camera are
// reached by child position, so putting a new child in front of them in a prefab breaks this test
// even if no name changes.
TEST_F(GameplayScene, CoachesAreBuiltAsLevelSetupAndTheBaysExpect) {
    GameObject* holder = root("Vehicles");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->children().size(), 5u);
    // Sets drop duplicates, so five entries at the end prove that no two coaches share a mass, a
    // power or a top speed. Two coaches of equal mass would leave four.
    std::set<float> masses, powers, speeds;
    for (std::size_t i = 0; i < 5; ++i) {
        const Coach& c = kCoaches[i];
        SCOPED_TRACE(c.name);
        GameObject* v = holder->children()[i];
        EXPECT_EQ(v->name, c.name);
        EXPECT_FALSE(v->activeSelf()) << "a coach waits switched off until it stands at its spawn point";
        EXPECT_EQ(v->tag, "Player");
        ASSERT_NE(v->getComponent<Rigidbody>(), nullptr);
        ASSERT_NE(v->getComponent<BoxCollider>(), nullptr) << "the bays test the collider on the controller's object";
        auto* vc = v->getComponent<VehicleController>();
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(vc->wheels.size(), static_cast<std::size_t>(c.wheels));
        // The coach is switched off at this point, so the search is told to include inactive
        // objects. The controller's own list and the colliders found beneath it must both match
        // the table, which catches a wheel that was built but not handed to the controller.
        EXPECT_EQ(v->getComponentsInChildren<WheelCollider>(true).size(), static_cast<std::size_t>(c.wheels));
        masses.insert(v->getComponent<Rigidbody>()->mass);
        powers.insert(vc->power);
        speeds.insert(vc->topSpeed);

        GameObject* seats = child(child(v, 0), 0);
        ASSERT_NE(seats, nullptr);
        EXPECT_GE(seats->children().size(), 10u) << "every level seats its passengers in seats 0 to 9";
        for (GameObject* s : seats->children()) EXPECT_TRUE(isTrigger(s)) << s->path();

        GameObject* action = child(v, 5);
        ASSERT_NE(action, nullptr);
        EXPECT_NE(action->getComponent<Camera>(), nullptr) << "child 5 is the action camera";
        EXPECT_FALSE(action->activeSelf());

        // Adds the trigger flag as 0 or 1, so a solid collider tagged Joint_01 counts for nothing
        // and a second trigger with that tag makes the sum 2.
        auto hitches = 0;
        for (auto* col : v->getComponentsInChildren<BoxCollider>(true))
            if (col->gameObject().tag == "Joint_01") hitches += col->isTrigger;
        EXPECT_EQ(hitches, 1) << "one tow hitch collider";

        GameObject* cargo = find(v, "CargoHolder");
        ASSERT_NE(cargo, nullptr);
        EXPECT_EQ(cargo->children().size(), 10u) << "one cargo set per level, in level order";
        for (auto* piece : cargo->getComponentsInChildren<Rigidbody>(true))
            EXPECT_EQ(piece->gameObject().tag, "cargo");
    }
    EXPECT_EQ(masses.size(), 5u);
    EXPECT_EQ(powers.size(), 5u);
    EXPECT_EQ(speeds.size(), 5u);
}

TEST_F(GameplayScene, EveryLevelHasItsSpawnPointAndGoal) {
    GameObject* spawns = root("SpawnPoints");
    GameObject* levels = root("Levels");
    ASSERT_NE(spawns, nullptr);
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(spawns->children().size(), 10u);
    ASSERT_EQ(levels->children().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        GameObject* level = levels->children()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(level->name);
        EXPECT_FALSE(level->activeSelf()) << "level setup switches on only the level played";
        // Children 0 to 4 are the trailer levels, with a bay of two triggers and a coupling; 5 to
        // 9 are the bus levels, which begin at Stop1.
        if (i < 5) {
            GameObject* trailer = find(level, "Trailer");
            ASSERT_NE(trailer, nullptr);
            EXPECT_EQ(trailer->tag, "Trailer");
            EXPECT_TRUE(isTrigger(find(level, "TruckBay/Trigger1")));
            EXPECT_TRUE(isTrigger(find(level, "TruckBay/Trigger2")));
            EXPECT_TRUE(isTrigger(find(level, "Trailer/Coupling")));
        } else {
            GameObject* first = find(level, "Stop1");
            ASSERT_NE(first, nullptr);
            // Only the stop's own flag is asked for, since the level above it is still off. With
            // this flag on, switching on the level is enough to bring the first stop into play.
            EXPECT_TRUE(first->activeSelf());
            EXPECT_TRUE(isTrigger(first));
        }
        EXPECT_NE(find(level, "Checkpoints"), nullptr);
    }
}

TEST_F(GameplayScene, GroundAndSceneryAreTaggedForFallingCargo) {
    GameObject* ground = find(root("Environment"), "Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag, "env");
    for (GameObject* level : root("Levels")->children()) {
        for (GameObject* s : find(level, "Scenery")->children()) EXPECT_EQ(s->tag, "env") << s->path();
        // Whatever of the place a crate can land on: buildings, the dock, parked cars and
        // trailers, containers, rocks and the raised road of the pass.
        for (const char* group : {"Buildings", "Dock", "Kerbside", "Props"}) {
            // These four groups are required in each level, even if one has no children, whereas
            // Furniture below may be absent.
            GameObject* g = find(level, group);
            ASSERT_NE(g, nullptr) << level->path() << "/" << group;
            for (GameObject* s : g->children()) {
                EXPECT_EQ(s->tag, "env") << s->path();
                EXPECT_NE(s->getComponent<BoxCollider>(), nullptr) << s->path() << " stands in the way undrawn as a collider";
            }
        }
        // The street furniture too, save the cones, which are drawn only like those round the trailer.
        if (GameObject* g = find(level, "Furniture")) {
            for (GameObject* s : g->children()) {
                if (s->name.find("Cone") != std::string::npos) continue;
                EXPECT_EQ(s->tag, "env") << s->path();
                EXPECT_NE(s->getComponent<BoxCollider>(), nullptr) << s->path() << " stands in the way undrawn as a collider";
            }
        }
    }
}

// The streets' kerbs stand in the wheels' way: each is a solid scenery collider as low as it is
// drawn, standing on the ground. The yard, the quay and the pass have no pavements, so no kerbs.
TEST_F(GameplayScene, StreetKerbsAreLowSolidScenery) {
    // Whether a level should have kerbs at all; how many it has is not fixed.
    struct Case {
        const char* level;
        bool kerbs;
    };
    const Case cases[] = {{"Level01", false}, {"Level02", true}, {"Level03", false}, {"Level04", true},
                          {"Level05", false}, {"Level06", true}, {"Level07", true}, {"Level08", true},
                          {"Level09", true},  {"Level10", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameObject* level = find(root("Levels"), c.level);
        ASSERT_NE(level, nullptr);
        int kerbs = 0;
        if (GameObject* pavements = find(level, "Pavements")) {
            for (GameObject* k : pavements->children()) {
                // rfind with position 0 can match only at the start of the name, so this is a
                // prefix test that passes over the other pieces of the pavement.
                if (k->name.rfind("Kerb", 0) != 0) continue;
                ++kerbs;
                EXPECT_EQ(k->tag, "env") << k->path();
                auto* box = k->getComponent<BoxCollider>();
                ASSERT_NE(box, nullptr) << k->path() << " is drawn only: the wheels would roll through it";
                EXPECT_FALSE(box->isTrigger) << k->path();
                // The drawn size is taken to be the scale, as for a mesh one unit across. The
                // collider's size is multiplied by the same scale, so the two agree only if that
                // size is about 1 on each axis: a kerb scaled to 0.15 high with a collider size of
                // 2 would be 0.3 solid and fail.
                const Vec3 drawn = k->transform.lossyScale();
                const Vec3 solid = box->size * drawn;
                EXPECT_NEAR(solid.x, drawn.x, 0.01f) << k->path();
                EXPECT_NEAR(solid.y, drawn.y, 0.01f) << k->path();
                EXPECT_NEAR(solid.z, drawn.z, 0.01f) << k->path();
                EXPECT_GT(solid.y, 0.08f) << k->path() << " too low to be felt";
                EXPECT_LT(solid.y, 0.25f) << k->path() << " a step, not a kerb";
                // The underside of the collider: its middle in world height less half its height.
                // A kerb 0.15 high placed at 0.075 with no centre offset gives 0.075 - 0.075 = 0.
                EXPECT_NEAR(k->transform.position().y + box->center.y * drawn.y - solid.y / 2, 0, 0.01f)
                    << k->path() << " does not stand on the ground";
            }
        }
        // A level without a Pavements group leaves the count at 0, which is just what the levels
        // marked false expect.
        EXPECT_EQ(kerbs > 0, c.kerbs) << kerbs << " kerbs";
    }
}

// The mountain pass is real road: a coach's wheels stand on the crest's surface, metres above
// the ground, where the level's first checkpoint stands.
TEST_F(GameplayScene, TheMountainPassRisesOverItsCrest) {
    GameObject* level = find(root("Levels"), "Level05");
    ASSERT_NE(level, nullptr);
    GameObject* crest = find(level, "Props/Crest");
    GameObject* checkpoint = find(level, "Checkpoints/Checkpoint1");
    ASSERT_NE(crest, nullptr);
    ASSERT_NE(checkpoint, nullptr);
    auto* box = crest->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Adds half the collider's size unscaled and without its centre, so it gives the top of a
    // crest whose scale is 1 and whose collider is centred on it.
    const float top = crest->transform.position().y + box->size.y / 2;
    EXPECT_GT(top, 3.0f);
    EXPECT_NEAR(checkpoint->transform.position().y, top, 0.05f) << "the checkpoint stands on the crest";
}

// Each coach on open ground: full throttle takes it forward, steering right turns it right,
// and it stays on its wheels.
TEST(GameplayCoaches, EveryCoachDrivesForwardAndSteers) {
    for (const Coach& c : kCoaches) {
        SCOPED_TRACE(c.name);
        // A new world for each coach, so that none meets the one before it on the same ground.
        engine::World world;
        world.setAssetRoot(kAssets);
        GameObject& g = createObject("Ground");
        g.addComponent<BoxCollider>().size = {1000, 2, 1000};
        // The box is 2 high, so with its middle at -1 its upper face lies at height 0.
        g.transform.setPosition({0, -1, 0});
        std::vector<std::string> errors;
        GameObject* v = engine::SceneLoader::instantiatePrefab(world, std::string("prefabs/vehicles/") + c.name + ".json", errors);
        ASSERT_NE(v, nullptr) << (errors.empty() ? "" : errors.front());
        v->transform.setPosition({0, 0.05f, 0});
        auto* vc = v->getComponent<VehicleController>();
        vc->setInputOverride(1, 0, 0);
        // 240 frames of a sixtieth are four seconds of full throttle from a standstill.
        for (int f = 0; f < 240; ++f) world.frame(1.0f / 60);
        const Vec3 straight = v->transform.position();
        EXPECT_GT(straight.z, 10) << "full throttle drives forward";
        EXPECT_LT(std::abs(straight.x), 1.5f);
        // Less throttle and full steering for three more seconds. The turn is measured from where
        // the straight run ended, so sideways drift before that does not count towards it.
        vc->setInputOverride(0.4f, 1, 0);
        for (int f = 0; f < 180; ++f) world.frame(1.0f / 60);
        EXPECT_GT(v->transform.position().x, straight.x + 2) << "steering right turns right";
        // The dot product of the coach's up and the world's up is the cosine of its lean, and
        // turning about the vertical does not change it; 0.95 allows about 18 degrees.
        EXPECT_GT(glm::dot(v->transform.rotation() * Vec3(0, 1, 0), Vec3(0, 1, 0)), 0.95f) << "stays upright";
    }
}

// The biggest coach eased over a street kerb at walking pace, one corner first as a driver would
// take it: each wheel is lifted as it climbs on and drops off the far side, the coach keeps going
// and stays upright, and the run counts no crash.
TEST(GameplayCoaches, KerbCrossedAtWalkingPaceLiftsTheWheelsButIsNoCrash) {
    // The kerb as the level files build it.
    std::ifstream in(kAssets + "/scenes/gameplay.json");
    ASSERT_TRUE(in);
    const auto scene = nlohmann::json::parse(in);
    // Starts out as null, and the search below takes a piece only while it is still null, so the
    // first kerb of Level06 is kept. If none is found it stays null and the is_object check stops
    // the test.
    nlohmann::json kerb;
    for (const auto& o : scene.at("objects"))
        if (o.at("name") == "Levels")
            for (const auto& level : o.at("children"))
                if (level.at("name") == "Level06")
                    for (const auto& group : level.at("children"))
                        if (group.at("name") == "Pavements")
                            for (const auto& piece : group.at("children"))
                                if (kerb.is_null() && piece.at("name").get<std::string>().rfind("Kerb", 0) == 0)
                                    kerb = piece;
    ASSERT_TRUE(kerb.is_object()) << "Level06 has no kerb";
    const auto scale = kerb.at("scale");

    engine::World world;
    world.setAssetRoot(kAssets);
    createObject("RunReport").addComponent<RunReport>();
    GameObject& g = createObject("Ground");
    g.tag = "env";
    g.addComponent<BoxCollider>().size = {1000, 2, 1000};
    g.transform.setPosition({0, -1, 0});
    GameObject& k = createObject("Kerb");
    // Tag, height and width come from the level file, so a change to the generated kerbs is tried
    // here too; only the length is replaced, by 40, to reach well past both sides of the coach.
    k.tag = kerb.value("tag", "");
    for (const auto& c : kerb.at("components"))
        if (c.at("type") == "BoxCollider")
            k.addComponent<BoxCollider>().size = {c.at("size")[0].get<float>(), c.at("size")[1].get<float>(), 1};
    k.transform.localScale = {scale[0].get<float>(), scale[1].get<float>(), 40};
    const float height = scale[1].get<float>();
    k.transform.setPosition({0, height / 2, 15});
    // The kerb's length runs along z, so 90 degrees would lay it square across the way. At 75 it
    // is 15 degrees askew: two wheels 2 m apart meet it about half a metre of travel apart, the
    // left one first.
    k.transform.setRotation(glm::angleAxis(glm::radians(75.0f), Vec3(0, 1, 0)));

    std::vector<std::string> errors;
    GameObject* v = engine::SceneLoader::instantiatePrefab(world, "prefabs/vehicles/p5.json", errors);
    ASSERT_NE(v, nullptr) << (errors.empty() ? "" : errors.front());
    v->transform.setPosition({0, 0.05f, 0});
    auto* vc = v->getComponent<VehicleController>();
    for (int f = 0; f < 120; ++f) world.frame(1.0f / 60);  // settle on the springs
    const float rest = v->transform.position().y;
    // slowest starts far above any real speed so that the first sample replaces it.
    float highest = rest, slowest = 1e9f;
    bool rolling = false;
    // Ends once the coach is 20 m past the kerb's middle, or after 30 seconds of simulated time,
    // so a coach that gets stuck fails the distance check instead of looping for ever.
    for (int f = 0; f < 60 * 30 && v->transform.position().z < 35; ++f) {
        // Walking pace: a touch of throttle below 5 km/h, coasting above it.
        vc->setInputOverride(vc->speed < 5 ? 0.35f : 0, 0, 0);
        world.frame(1.0f / 60);
        highest = std::max(highest, v->transform.position().y);
        // Stays set once the coach has been above 2, so the slow start from rest is left out of
        // the minimum while a later stall at the kerb is still caught.
        if (vc->speed > 2) rolling = true;
        if (rolling && v->transform.position().z > 5 && v->transform.position().z < 30)
            slowest = std::min(slowest, vc->speed);
    }
    EXPECT_GT(v->transform.position().z, 35) << "the coach did not get over the kerb";
    EXPECT_GT(slowest, 0.5f) << "the coach stalled at the kerb";
    // The wheels climb one after another, so the body rises by only part of the kerb's height; a
    // fifth of it, 0.03 for a kerb 0.15 high, is enough to show that it was not passed through.
    EXPECT_GT(highest - rest, height * 0.2f) << "the wheels rolled through the kerb";
    EXPECT_GT(glm::dot(v->transform.rotation() * Vec3(0, 1, 0), Vec3(0, 1, 0)), 0.95f) << "stays upright";
    EXPECT_EQ(RunReport::crashes, 0);
}

}  // namespace
