// The template levels' scene as the level designers build it: the committed scene is what the
// level descriptions make, a description the game could not play is refused by name, and each
// of the ten levels has its own spawn point, content, enemies to the level setup's totals and
// the task object the enemy counter switches on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "level/playerPositionHoldar.h"
#include "missions/EnemyCounter.h"
#include "missions/EnemySoldier.h"
#include "platform/GameObject.h"
#include "support/EditedAssets.h"

using namespace hb;

namespace {

// The two constants below are built from this one as the program starts, in the order they are
// written, so it has to stay above them.
const std::string kSource = HAULBAY_SOURCE_DIR;
const std::string kAssets = kSource + "/assets";
const std::string kTool = "python3 " + kSource + "/tools/templategen/build.py";
// Enemies expected in each level, with level n at index n - 1: level 1 has 3, level 10 has 10. A
// change to a level's enemy total has to be made here too.
const int kEnemies[] = {3, 4, 5, 4, 6, 7, 8, 8, 8, 10};

TEST(TemplateSceneFiles, CommittedSceneMatchesTheLevelDescriptions) {
    // A shell that cannot start python3 also returns a non-zero status, so this fails on a machine
    // without it as well as on a scene that differs.
    EXPECT_EQ(std::system((kTool + " --check --assets " + kAssets).c_str()), 0) << "run: python3 tools/templategen/build.py";
}

struct BadLevel {
    const char* name;
    const char* edit;     // Python statement on `d`, the list of level descriptions
    const char* message;  // part of the expected message
};

class RefusedTemplateLevel : public ::testing::TestWithParam<BadLevel> {};

TEST_P(RefusedTemplateLevel, IsNamedAndNothingIsWritten) {
    const BadLevel& c = GetParam();
    const test::EditedAssets copy("templategen_" + std::string(c.name), kAssets, "template");
    // Fatal on failure: with the edit not applied, the checks below would judge an unbroken
    // description.
    ASSERT_TRUE(copy.edit("template/levels.json", c.edit, "['levels']"));
    const auto run = copy.generate(kTool);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("levels.json"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // Holds only while the copy starts out without a built scene, so a file found here was written
    // by the refused run.
    EXPECT_FALSE(std::filesystem::exists(copy.dir / "scenes/templateLevel.json"));
}

// Indexes in the edits count from 0 while the messages count levels from 1. Level 1 has 3 enemies,
// so appending a copy of its first makes the 4 that the message reports against 3. Each name also
// becomes part of a test name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    TemplateGenerator, RefusedTemplateLevel,
    ::testing::Values(
        BadLevel{"enemyTooMany", "d[0]['enemies'].append(d[0]['enemies'][0])", "level 1: has 4 enemies; the level setup counts 3"},
        BadLevel{"taskNamesNothing", "d[3]['task'] = 'Boat'", "level 4: task 'Boat' names nothing"},
        BadLevel{"taskMissing", "d[6]['pickups'][0]['task'] = False", "level 7: has 1 tasks to do; the level setup counts 2"},
        BadLevel{"weaponUnknown", "d[0]['pickups'][0]['weapon'] = 9", "hands over weapon 9"},
        BadLevel{"enemyStandsStill", "d[1]['enemies'][0]['patrol'] = []", "level 2: enemy 0 has no patrol points"},
        BadLevel{"levelMissing", "d.pop()", "9 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

class TemplateScene : public ::testing::Test {
protected:
    void SetUp() override {
        world.setAssetRoot(kAssets);
        result = engine::SceneLoader::loadFile(world, kAssets + "/scenes/templateLevel.json");
        // A fatal failure in SetUp keeps the test body from running on a half-loaded scene. The
        // message is evaluated only on failure, so front() is not reached after a clean load.
        ASSERT_TRUE(result.ok()) << result.errors.front();
    }
    // Finds an object by a path with a leading slash, or gives null. For "/A/B" the top is "A" and
    // find() gets "B". For "/A" there is no second slash, and the huge count makes substr take the
    // whole rest. The first root with the right name decides; later namesakes are not tried.
    GameObject* at(const std::string& path) const {
        for (GameObject* r : result.roots) {
            const std::string top = path.substr(1, path.find('/', 1) - 1);
            if (r->name != top) continue;
            if (path.size() == top.size() + 1) return r;
            Transform* t = r->transform.find(path.substr(top.size() + 2));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }
    engine::World world;
    engine::SceneLoader::Result result;
};

TEST_F(TemplateScene, EveryLevelHasItsSpawnContentEnemiesAndTask) {
    auto* setup = at("/PlayerPositions")->getComponent<playerPositionHoldar>();
    auto* counter = at("/EnemyCounter")->getComponent<EnemyCounter>();
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(counter, nullptr);
    // These sizes are fatal checks because the loop below indexes all three lists up to 9.
    ASSERT_EQ(setup->PlayerPositions.size(), 10u);
    ASSERT_EQ(setup->LevelScontent.size(), 10u);
    ASSERT_EQ(counter->Tasks.size(), 10u);
    EXPECT_FALSE(at("/PlayerPositions")->activeSelf()) << "the level setup wakes once it is told the level";
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        GameObject* content = setup->LevelScontent[n - 1].tryGet();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->path(), "Levels/Level" + std::to_string(n));
        EXPECT_FALSE(content->activeSelf());
        EXPECT_EQ(setup->PlayerPositions[n - 1]->path(), "SpawnPoints/Spawn" + std::to_string(n));
        // Comparing only with earlier levels covers each pair once, 45 in all.
        for (int m = 1; m < n; ++m)
            EXPECT_NE(setup->PlayerPositions[n - 1]->transform.position(), setup->PlayerPositions[m - 1]->transform.position())
                << "levels " << m << " and " << n << " share a spawn point";
        // The content was just found switched off, so true is passed to count enemies under
        // inactive objects too.
        EXPECT_EQ(content->getComponentsInChildren<EnemySoldier>(true).size(), static_cast<std::size_t>(kEnemies[n - 1]));
        GameObject* task = counter->Tasks[n - 1].tryGet();
        ASSERT_NE(task, nullptr);
        // A prefix test: rfind from position 0 can match only at the start. The added slash keeps
        // "Levels/Level1" from accepting a task under "Levels/Level10", and keeps the content
        // object from passing as its own task.
        EXPECT_EQ(task->path().rfind(content->path() + "/", 0), 0u) << task->path() << " lies outside its level";
    }
}

}  // namespace
