// The stars of a finished level outlast the game: level 1 played to the end on one start, its
// best stars on the level select button on the next start from the same save.
#include <gtest/gtest.h>

#include "support/SaveFolder.h"

namespace {

TEST(StarsRestart, BestStarsAreOnTheLevelButtonAfterARestart) {
    const hb::test::SaveFolder save("haulbay_stars_restart");

    const hb::test::ProgramRun first = save.play("first", R"(set PlayerPositionManager.currentLevel 0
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

    const hb::test::ProgramRun second = save.play("second", R"(scene levelSelect
frames 2
expect pref levelStars1 3
expect text /Canvas/Levels/Level1/Stars "★★★"
expect text /Canvas/Levels/Level2/Stars "☆☆☆"
expect text /Canvas/Levels/Level1/Kind "Truck"
expect text /Canvas/Levels/Level6/Kind "Bus"
)");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

}  // namespace
