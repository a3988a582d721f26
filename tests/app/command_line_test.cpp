// What the program says to a player or tester who opens a scene or a level from the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/RunProgram.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the built program as a separate process and judges it from outside, by its exit code, its
// printed text and the files it leaves. Each case in the table becomes one shell command with an
// in-memory save, where exit code 0 means the run went through and 2 means the options were
// refused. The last test uses the default save location under a temporary home instead, because a
// first start needs a place with no earlier save.
struct StartCase {
    const char* name;
    const char* arguments;
    // The value 2 also turns on the check that the output is exactly one line.
    int exitCode;
    const char* mustPrint;  // empty: nothing in particular
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<StartCase> {};

TEST_P(CommandLine, OpensWhatItIsAskedOrSaysWhatIsWrong) {
    const auto& c = GetParam();
    // Also searched for "--seconds" below, so that a case bringing its own duration does not get
    // the option twice; the table shows a repeated --level being refused.
    const std::string args = c.arguments;
    // A short run unless the case is about how long to run.
    const std::string seconds = args.find("--seconds") == std::string::npos ? " --seconds 0.5 " : " ";
    // The line is read by a shell: the leading assignment sets the variable for this run only, and
    // '' in a case arrives as an empty argument. With :memory: as the save, no case sees what
    // another one stored.
    const auto run = hb::test::runCommand(std::string("HAULBAY_QUIET=1 ") + HAULBAY_BINARY +
                                          " --headless --prefs :memory:" + seconds + args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // An empty mustPrint is found at position 0 of any output, so such cases pass here and rest on
    // the exit code.
    EXPECT_NE(run.output.find(c.mustPrint), std::string::npos) << run.output;
    // A wrong value is told in one line.
    if (c.exitCode == 2) EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

// Several cases sit right at a limit. The largest seed, 18446744073709551615, is 2^64 - 1 and
// runs, while the same number plus one is refused instead of wrapping round to 0. 99999999999 is a
// well-formed number but larger than a 32-bit int can hold, so the window width must be checked
// before it is narrowed. Where the message ends in "got", the value is repeated as typed, and an
// empty one is shown as "". The "." cases use the working directory, so assetsWithoutScenes needs
// one without scenes/build.json.
INSTANTIATE_TEST_SUITE_P(
    Starts, CommandLine,
    ::testing::Values(StartCase{"levelAndVehicle", "--level 3 --vehicle 2", 0, ""},
                      StartCase{"levelBelowOne", "--level 0 --vehicle 2", 2, "--level must be 1 to 10 (got 0)"},
                      StartCase{"levelAboveTen", "--level 11", 2, "--level must be 1 to 10 (got 11)"},
                      StartCase{"vehicleAboveFive", "--level 1 --vehicle 6", 2, "--vehicle must be 1 to 5 (got 6)"},
                      StartCase{"sceneByName", "--scene splash", 0, ""},
                      StartCase{"unknownScene", "--scene moon", 2, "the build list has no scene \"moon\""},
                      StartCase{"sceneWithLevel", "--scene splash --level 2", 2,
                                "--scene cannot be combined with --level or --vehicle"},
                      // Values that used to start the game as if nothing had been given.
                      StartCase{"levelZeroAlone", "--level 0", 2, "--level must be 1 to 10 (got 0)"},
                      StartCase{"levelEmpty", "--level ''", 2, "--level must be 1 to 10 (got \"\")"},
                      StartCase{"levelNotANumber", "--level x", 2, "--level must be 1 to 10 (got x)"},
                      StartCase{"levelInHex", "--level 0x3", 2, "--level must be 1 to 10 (got 0x3)"},
                      StartCase{"vehicleZero", "--level 1 --vehicle 0", 2, "--vehicle must be 1 to 5 (got 0)"},
                      StartCase{"vehicleWithoutLevel", "--vehicle 3", 2, "--vehicle needs --level"},
                      StartCase{"sceneEmpty", "--scene ''", 2, "--scene needs the name of a scene"},
                      StartCase{"secondsNegative", "--seconds -1", 2,
                                "--seconds must be a number of seconds from 0 to 1000000 (got -1)"},
                      StartCase{"secondsNan", "--seconds nan", 2, "--seconds must be a number of seconds"},
                      StartCase{"secondsInf", "--seconds inf", 2, "--seconds must be a number of seconds"},
                      StartCase{"secondsPastAnInt", "--seconds 1e30", 2, "--seconds must be a number of seconds"},
                      StartCase{"secondsZero", "--seconds 0", 0, ""},
                      StartCase{"seedNegative", "--seed -1", 2,
                                "--seed must be a whole number from 0 to 18446744073709551615 (got -1)"},
                      StartCase{"seedPast64Bits", "--seed 18446744073709551616", 2, "--seed must be a whole number"},
                      StartCase{"seedLargest", "--seed 18446744073709551615", 0, ""},
                      StartCase{"scriptIsAFolder", "--script .", 2, "--script: \".\" is a folder, not a script file"},
                      StartCase{"scriptEmpty", "--script ''", 2, "--script needs the file of a script"},
                      StartCase{"assetsMissing", "--assets /nonexistent/haulbay-assets", 2,
                                "--assets: there is no folder \"/nonexistent/haulbay-assets\""},
                      StartCase{"assetsWithoutScenes", "--assets .", 2, "--assets: the folder \".\" has no scenes/build.json"},
                      StartCase{"windowWithATail", "--window 1280x720junk", 2,
                                "--window must look like 1280x720, from 320x240 to 16384x16384 (got 1280x720junk)"},
                      StartCase{"windowPastAnInt", "--window 99999999999x720", 2, "--window must look like 1280x720"},
                      StartCase{"windowTooSmall", "--window 100x100", 2, "--window must look like 1280x720"},
                      // What the option parser itself refuses exits 2 like the rest.
                      StartCase{"parserNotANumberOfTimes", "--level 1 --level 2", 2, "--level"},
                      StartCase{"parserUnknownOption", "--bogus", 2, "--bogus"},
                      StartCase{"parserNotAChoice", "--online maybe", 2, "--online: maybe not in {on,off}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers must look for text
// that has to be there.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new player starts the program with nothing but a save file of their own: the game opens on
// the consent screen and waits there for an answer.
TEST(CommandLine, WithNoArgumentsAFirstStartOpensOnTheConsentScreen) {
    // The process id keeps test processes that run side by side out of each other's folders.
    const std::string home = ::testing::TempDir() + "/first_start_" + std::to_string(::getpid());
    // Process ids come round again, and a save left by an earlier run would make this something
    // other than a first start.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // Both variables name the same folder, so the log and the save are both found under
    // home/haulbay. There is no --prefs here, which leaves the program to choose its own save
    // path. Printed output is thrown away because the log file is what gets checked.
    const std::string cmd = "HAULBAY_QUIET=1 XDG_STATE_HOME=" + home + " XDG_DATA_HOME=" + home + " " +
                            HAULBAY_BINARY + " --headless --seconds 3 > /dev/null 2>&1";
    // The log is worth reading only after a clean exit, so any other status ends the test here.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string log = readFile(home + "/haulbay/haulbay.log");
    // This also proves that a log was written; with an empty one, the splash check below would
    // pass by itself.
    EXPECT_NE(log.find("Scene \"consent\" opened"), std::string::npos) << log;
    // Nobody answers during the three seconds, so a splash line would mean that the game moved on
    // without consent.
    EXPECT_EQ(log.find("Scene \"splash\" opened"), std::string::npos) << log;
    // The save must exist even though the player has not answered anything yet.
    EXPECT_TRUE(std::filesystem::exists(home + "/haulbay/prefs.sqlite"));
    std::filesystem::remove_all(home);
}

}  // namespace
