// Tests and scripts leave the checkout and the build folder as they found them: each run works
// in a temporary folder of its own that goes away when it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& path, const fs::path& folder) {
    const std::string p = fs::weakly_canonical(path).string(), f = fs::weakly_canonical(folder).string();
    return p.compare(0, f.size(), f) == 0;
}

// A test that writes by a relative path, as a save named "relative.sqlite" would be.
TEST(OwnFolder, ATestWritesByRelativePathsIntoItsOwnFolder) {
    const fs::path here = fs::current_path();
    EXPECT_FALSE(inside(here, HAULBAY_SOURCE_DIR)) << here;
    EXPECT_FALSE(inside(here, fs::path(HAULBAY_BINARY).parent_path())) << here;
    EXPECT_TRUE(inside(::testing::TempDir(), here)) << ::testing::TempDir();
    std::ofstream("relative.sqlite") << "x";
    EXPECT_TRUE(fs::exists(here / "relative.sqlite"));
}

// The automation scripts run through the same wrapper as CTest runs them: a screenshot by a
// relative path, a save, a folder named like a web address all land in the script's folder,
// which is gone afterwards.
TEST(OwnFolder, AScriptRunsInAFolderOfItsOwnThatGoesAway) {
    const std::string wrapper = std::string(HAULBAY_SOURCE_DIR) + "/tests/support/in_own_folder.sh";
    // A build folder used before the wrapper existed may still hold such leftovers: only a new
    // one counts against the run.
    const char* kLeftovers[] = {"bay-marking", "file:", "relative.sqlite"};
    const fs::path buildTests = fs::path(HAULBAY_BINARY).parent_path() / "tests";
    std::set<std::string> before;
    for (const char* left : kLeftovers) {
        if (fs::exists(fs::current_path() / left)) before.insert("here/" + std::string(left));
        if (fs::exists(buildTests / left)) before.insert("build/" + std::string(left));
    }
    const auto run = hb::test::runCommand(
        "'" + wrapper + "' sh -c 'mkdir -p bay-marking file: && touch bay-marking/after.png relative.sqlite && pwd && echo $XDG_STATE_HOME'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string folder = run.output.substr(0, run.output.find('\n'));
    EXPECT_FALSE(folder.empty());
    EXPECT_FALSE(inside(folder, HAULBAY_SOURCE_DIR)) << folder;
    EXPECT_FALSE(fs::exists(folder)) << "removed after the run";
    EXPECT_NE(run.output.find(folder + "/state"), std::string::npos) << run.output;
    for (const char* left : kLeftovers) {
        EXPECT_FALSE(fs::exists(fs::current_path() / left) && !before.count("here/" + std::string(left))) << left;
        EXPECT_FALSE(fs::exists(buildTests / left) && !before.count("build/" + std::string(left))) << left;
    }
    EXPECT_EQ(hb::test::runCommand("'" + wrapper + "' sh -c 'exit 3'").exitCode, 3);
}

}  // namespace
