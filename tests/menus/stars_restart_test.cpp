// The stars of a finished level outlast the game: level 1 played to the end on one start, its
// best stars on the level select button on the next start from the same save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"

namespace {

hb::test::ProgramRun play(const std::string& dir, const std::string& name, const std::string& script) {
    const std::string path = dir + "/" + name + ".hbs";
    std::ofstream(path) << script;
    return hb::test::runCommand("HAULBAY_QUIET=1 XDG_STATE_HOME=" + dir + " " + HAULBAY_BINARY +
                                " --headless --prefs " + dir + "/prefs.sqlite --script " + path);
}

TEST(StarsRestart, BestStarsAreOnTheLevelButtonAfterARestart) {
    const std::string dir = ::testing::TempDir() + "/haulbay_stars_restart";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    const hb::test::ProgramRun first = play(dir, "first", R"(set PlayerPositionManager.currentLevel 0
set TruckSwitchManager.SELECTED_TRUCK 0
scene gameplay
until active /Canvas/ObjectivePanel/OkButton true 20
click /Canvas/ObjectivePanel/OkButton
drive /Levels/Level01/CouplePoint reverse
drive /Levels/Level01/Checkpoints/Checkpoint1
drive /Levels/Level01/BayLineUp
drive /Levels/Level01/ParkPoint
axis Vertical 0.3
until field ParkingManager.isFinish true 20
axis Vertical 0
until active /Canvas/CompletePanel true 10
expect text /Canvas/CompletePanel/Stars "★★★"
expect pref levelStars1 3
)");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const hb::test::ProgramRun second = play(dir, "second", R"(scene levelSelect
frames 2
expect pref levelStars1 3
expect text /Canvas/Levels/Level1/Stars "★★★"
expect text /Canvas/Levels/Level2/Stars "☆☆☆"
expect text /Canvas/Levels/Level1/Kind "Truck"
expect text /Canvas/Levels/Level6/Kind "Bus"
)");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
