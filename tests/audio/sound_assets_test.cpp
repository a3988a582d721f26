// The game's own sound files, and what a level designer sees when one is wrong.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/audio/SoundAssets.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/Log.h"

namespace hb {
namespace {

namespace fs = std::filesystem;
using engine::World;

// Loads sounds and mixers by name through loadAsset(), first from the game's own folder and then
// from temporary folders holding deliberately bad files. The world's asset root decides where
// names are looked up, and faults are read back from the captured log. That log is shared, so it
// is cleared before a load whose messages are counted. The outcomes differ: a broken recipe still
// gives a clip, silent and as long as declared where that can be read, while a missing recipe or a
// broken mixer gives nothing.
TEST(GameSounds, EachRecipeGivesItsSoundAtItsLength) {
    World world;
    struct Case {
        const char* name;
        float seconds;
    };
    const Case cases[] = {
        {"tick", 0.06f},          {"click", 0.05f},          {"engineLoop", 1.0f},
        {"levelComplete", 2.25f},  // six beats at 160 a minute
        {"levelFailed", 3.85f},   {"horn", 0.7f},           {"doorHiss", 0.9f},
        {"fireworks", 2.2f},      {"menuMusic", 12 * 60 / 76.0f},
        {"gameplayMusic", 12 * 60 / 104.0f},                 {"skid", 1.0f},
        {"rolling", 1.0f},        {"bump", 0.25f},          {"crashMedium", 0.5f},
        {"crashHeavy", 1.0f},     {"helicopter", 1.0f},
    };
    Log::clearCaptured();
    for (const Case& c : cases) {
        auto clip = loadAsset<AudioClip>("AudioClip", c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        // The length in samples is rounded to the nearest whole one. That shifts the duration by
        // at most half a sample, well inside the tolerance on the next line.
        EXPECT_EQ(clip->samples, std::lround(c.seconds * clip->frequency)) << c.name;
        EXPECT_NEAR(clip->length, c.seconds, 1e-4) << c.name;
        ASSERT_EQ(clip->data.size(), static_cast<std::size_t>(clip->samples));
        float loudest = 0;
        for (float s : clip->data) loudest = std::max(loudest, std::fabs(s));
        EXPECT_GT(loudest, 0.1f) << c.name << " is nearly silent";
        EXPECT_LE(loudest, 1.0f) << c.name;
        // The same recipe read again gives the same samples.
        auto again = engine::audio::loadClipFile(
            engine::audio::assetRoot() + "/sounds/" + c.name + ".json", c.name);
        // loadClipFile() is called with the path directly, so this compares the samples of two
        // separate readings.
        EXPECT_EQ(again->data, clip->data) << c.name;
    }
    // The game's own recipes must load without a single log line. front() is evaluated only on
    // failure, when there is a line to show.
    EXPECT_TRUE(Log::captured().empty()) << Log::captured().front();
    // Compares the returned pointers, not the samples: asking twice for a name must give the same
    // clip object.
    EXPECT_EQ(loadAsset<AudioClip>("AudioClip", "tick"), loadAsset<AudioClip>("AudioClip", "tick"));
}

// Each test writes its own sound folder, so no file is shared with the game's.
class SoundFolder : public ::testing::Test {
protected:
    // The process id and test name keep apart tests that run at the same time. The name can be
    // read here because the fixture is built while its test is current.
    fs::path root = fs::temp_directory_path() /
                    ("haulbay-sounds-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    World world;

    void SetUp() override {
        // Creates both levels: recipes go in sounds, mixers in sounds/mixers.
        fs::create_directories(root / "sounds" / "mixers");
        world.setAssetRoot(root.string());
        Log::clearCaptured();
    }
    void TearDown() override { fs::remove_all(root); }
    std::string write(const std::string& file, const std::string& text) {
        fs::path p = root / "sounds" / file;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything loads it.
        std::ofstream(p) << text;
        return p.string();
    }
};

TEST_F(SoundFolder, ABrokenRecipeGivesASilentClipAndNamesFileAndField) {
    struct Case {
        const char* text;
        float silentSeconds;
        const char* told;
    };
    // The silent length is the declared one if the JSON parses, and 0 if there is none. The
    // cut-off file and the one with 1e999 do contain "length": 0.5, but neither parses, so they
    // give 0 as well.
    const Case cases[] = {
        {R"({"length": 0.5, "layers": [{"wave": "sawtooth", "frequency": 100}]})", 0.5f,
         R"(field "layers[0].wave" unknown wave "sawtooth")"},
        {R"({"length": 0.25, "layers": [{"frequency": 100, "atack": 0.1}]})", 0.25f,
         R"(field "layers[0].atack" is not a recipe field)"},
        {R"({"tracks": [{"notes": "C4 Z9"}]})", 0, R"(field "tracks[0].notes" bad note "Z9")"},
        {R"({"length": 0.5, "layers": [)", 0, "the file is not valid JSON"},
        {R"({"length": 0.5, "layers": [{"frequency": 1e999}]})", 0, "number overflow"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, so that no clip loaded earlier can be handed back.
        const std::string name = "broken" + std::to_string(n++);
        const std::string path = write(name + ".json", c.text);
        Log::clearCaptured();
        auto clip = loadAsset<AudioClip>("AudioClip", name);
        ASSERT_TRUE(clip) << c.text;
        EXPECT_NEAR(clip->length, c.silentSeconds, 1e-4) << c.text;
        for (float s : clip->data) ASSERT_EQ(s, 0.0f) << c.text;
        // One fault, one log line; the ASSERT also guards the [0] below.
        ASSERT_EQ(Log::captured().size(), 1u) << c.text;
        const std::string& line = Log::captured()[0];
        EXPECT_EQ(line.rfind("Bad sound recipe " + path + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.told), std::string::npos) << line;
        EXPECT_NE(line.find("the clip is silent"), std::string::npos) << line;
    }
}

TEST_F(SoundFolder, AMissingRecipeIsReported) {
    EXPECT_FALSE(loadAsset<AudioClip>("AudioClip", "nowhere"));
    const std::string missing = (root / "sounds/nowhere.json").string();
    EXPECT_TRUE(Log::contains("Sound recipe not found: " + missing));
    Log::clearCaptured();
    // A name that climbs out of the folder is refused as a name, with its own message, not
    // reported as a missing file.
    EXPECT_FALSE(loadAsset<AudioClip>("AudioClip", "../outside"));
    EXPECT_TRUE(Log::contains("Bad sound asset name \"../outside\""));
}

TEST_F(SoundFolder, ABrokenMixerIsRefusedWithItsField) {
    struct Case {
        const char* text;
        const char* told;
    };
    // A parent has to be listed before its children, so an unknown parent and one that comes later
    // are the same fault. The misspelt key "group" is reported as "groups" not being a list.
    const Case cases[] = {
        {R"({"groups": [{"name": "Master"}, {"name": "fx", "parent": "Nope"}]})",
         R"(field "groups[1].parent" names no group listed before it)"},
        {R"({"groups": [{"name": "Master", "volume": "loud"}]})", R"(field "groups[0].volume")"},
        {R"({"groups": [{"name": "Master", "colour": 1}]})",
         R"(field "groups[0].colour" is not a mixer field)"},
        {R"({"group": []})", R"(field "groups" must be a list)"},
        {"{", "the file is not valid JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "mixer" + std::to_string(n++);
        write("mixers/" + name + ".json", c.text);
        Log::clearCaptured();
        EXPECT_FALSE(loadAsset<AudioMixer>("AudioMixer", name)) << c.text;
        ASSERT_EQ(Log::captured().size(), 1u) << c.text;
        EXPECT_NE(Log::captured()[0].find(c.told), std::string::npos) << Log::captured()[0];
    }
}

TEST_F(SoundFolder, MixerGroupsMultiplyDownTheirPath) {
    write("mixers/desk.json", R"({"groups": [{"name": "Main", "volume": 0.5},
                                             {"name": "cars", "parent": "Main", "volume": 0.5},
                                             {"name": "crashes", "parent": "cars"}]})");
    auto mixer = loadAsset<AudioMixer>("AudioMixer", "desk");
    ASSERT_TRUE(mixer);
    auto crashes = mixer->findMatchingGroups("crashes");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]->path, "Main/cars/crashes");
    // 0.5 for Main times 0.5 for cars, and crashes sets no volume and counts as 1, so 0.25.
    EXPECT_FLOAT_EQ(crashes[0]->effectiveVolume(), 0.25f);
    // Two matches, because the group below it, Main/cars/crashes, has "cars" in its path as well.
    EXPECT_EQ(mixer->findMatchingGroups("cars").size(), 2u);
}

}  // namespace
}  // namespace hb
