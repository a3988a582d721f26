// `drive` in the program itself: the check scene's scripts run headless, and the same script
// run twice ends with the truck in the same place to the last printed digit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/RunProgram.h"

namespace {

// Runs one script from the scripts folder headless against the check assets and gives back its
// exit code and output. The paths stand in single quotes so that spaces in them survive the shell,
// while a single quote in a path would end the quoting early.
hb::test::ProgramRun play(const std::string& script) {
    const std::string source = HAULBAY_SOURCE_DIR;
    return hb::test::runCommand(std::string("HAULBAY_QUIET=1 '") + HAULBAY_BINARY + "' --headless --prefs :memory: --assets '" +
                                source + "/tests/vehicle/assets' --script '" + source + "/tests/vehicle/scripts/" + script +
                                "'");
}

// The lines `print` wrote ("NAME = VALUE").
std::string printed(const std::string& output) {
    std::string out;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(at, end - at);
        // Pass and fail messages without " = " are dropped here, so only printed values take part
        // in the comparison.
        if (line.find(" = ") != std::string::npos) out += line + "\n";
        // Steps over the newline. After a last line without one, `end` is the size, so `at` passes
        // it and the loop ends.
        at = end + 1;
    }
    return out;
}

}  // namespace

TEST(DriveCommand, DrivesThereAndBackAndTheSameRunEndsInTheSamePlace) {
    const hb::test::ProgramRun first = play("drive.hbs");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("4 passed, 0 failed"), std::string::npos) << first.output;
    const hb::test::ProgramRun second = play("drive.hbs");
    // Two runs that print nothing would compare equal below, so an empty result has to fail first.
    ASSERT_NE(printed(first.output), "") << first.output;
    EXPECT_EQ(printed(first.output), printed(second.output));
}

TEST(DriveCommand, FailsTheLineAfterSixtySecondsOrWhenTheGameTakesOverAndGoesOn) {
    // The expected line numbers, 4 and 11, count lines in the script file, so adding a line above
    // them there means changing them here. The final tally shows that the script went on after
    // both failures.
    const hb::test::ProgramRun run = play("drive_timeout.hbs");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("FAIL line 4: drive /FarAway: not there after 60 s"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("FAIL line 11: drive /Goal: the game took the vehicle over"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("canControl is off"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1 passed, 2 failed"), std::string::npos) << run.output;
}

TEST(DriveCommand, NoCurrentVehicleStopsTheScriptWithAMessage) {
    const hb::test::ProgramRun run = play("drive_errors.hbs");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("ERROR line 3"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no current vehicle"), std::string::npos) << run.output;
}
