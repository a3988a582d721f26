// The notice that this session's progress cannot be saved: shown from the first drawn frame for
// a few seconds, once, and never while the save takes the session's writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/ui/SaveNotice.h"

namespace fs = std::filesystem;

namespace {

using hb::engine::PrefStore;
using hb::engine::World;

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "haulbay-notice-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        PrefStore::setReporter([](const std::string&) {});
    }
    void TearDown() override {
        PrefStore::setReporter({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // What the notice shows over `seconds` of drawn frames, each change once ("" when it goes).
    std::vector<std::string> shown(World& world, float seconds) {
        std::vector<std::string> texts;
        std::string last;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.frame(1.0f / 60.0f);
            const std::string text = hb::engine::ui::saveNoticeText(world);
            if (text != last) texts.push_back(text);
            last = text;
        }
        return texts;
    }
    fs::path folder;
};

TEST_F(SaveNoticeTest, ASaveThatCannotKeepProgressIsToldOnceForAFewSeconds) {
    fs::create_directory(folder / "prefs.sqlite");
    World world;
    world.setPrefs(std::make_shared<PrefStore>((folder / "prefs.sqlite").string()));
    world.frame(1.0f / 60.0f);
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(hb::engine::ui::saveNoticeText(world), "Progress cannot be saved\nThe save path is a folder.");
    // It went on showing for its seconds from the first drawn frame, then left for good.
    const auto later = shown(world, 10);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0], "Progress cannot be saved\nThe save path is a folder.");
    EXPECT_EQ(later[1], "");
    world.prefs().setInt("Sound", 1);
    EXPECT_EQ(hb::engine::ui::saveNoticeText(world), "");
}

TEST_F(SaveNoticeTest, ASaveThatKeepsProgressShowsNothing) {
    World world;
    world.setPrefs(std::make_shared<PrefStore>((folder / "prefs.sqlite").string()));
    world.prefs().setInt("Sound", 1);
    EXPECT_TRUE(shown(world, 1).empty());
    World inMemory;  // a tester's ":memory:" store keeps nothing by choice
    inMemory.prefs().setInt("Sound", 1);
    EXPECT_TRUE(shown(inMemory, 1).empty());
}

}  // namespace
