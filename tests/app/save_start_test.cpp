// What the program does with the save it is given at start: a second copy on a save that is in
// use is told so and stops, and a folder named as the save is left as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

#include "engine/PrefStore.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

class SaveAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "haulbay-start-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        hb::engine::PrefStore::setReporter([](const std::string&) {});
    }
    void TearDown() override {
        hb::engine::PrefStore::setReporter({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The game started headless on `save` for a moment, its log kept in the test's folder.
    hb::test::ProgramRun start(const fs::path& save) {
        return hb::test::runCommand("XDG_STATE_HOME='" + (folder / "state").string() + "' " + HAULBAY_BINARY +
                                    " --headless --seconds 0.1 --prefs '" + save.string() + "'");
    }
    fs::path folder;
};

TEST_F(SaveAtStart, ASecondCopyIsToldTheSaveIsInUseAndStopsWithoutTouchingIt) {
    const fs::path save = folder / "prefs.sqlite";
    hb::engine::PrefStore first(save.string());
    first.setInt("PLAYER_CASH", 3000);

    const auto second = start(save);
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_NE(second.output.find("The save " + save.string() + " is in use by another copy of Haulbay"),
              std::string::npos)
        << second.output;

    first.setInt("levelTwo", 1);
    EXPECT_EQ(first.getInt("PLAYER_CASH", 0), 3000);
}

TEST_F(SaveAtStart, AFolderNamedAsTheSaveIsLeftAsItIs) {
    const fs::path save = folder / "progress";
    fs::create_directory(save);
    std::ofstream(save / "note.txt") << "keep me";

    const auto run = start(save);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is a folder, not a preference file"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(save));
    std::ifstream note(save / "note.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(note), {}), "keep me");
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("progress."), std::string::npos) << entry.path();
}

}  // namespace
