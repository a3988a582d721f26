// What the program says to a player or tester who opens a scene or a level from the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/RunProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct StartCase {
    const char* name;
    const char* arguments;
    int exitCode;
    const char* mustPrint;  // empty: nothing in particular
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<StartCase> {};

TEST_P(CommandLine, OpensWhatItIsAskedOrSaysWhatIsWrong) {
    const auto& c = GetParam();
    const auto run = hb::test::runCommand(std::string("HAULBAY_QUIET=1 ") + HAULBAY_BINARY +
                                          " --headless --prefs :memory: --seconds 0.5 " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.mustPrint), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, CommandLine,
    ::testing::Values(StartCase{"levelAndVehicle", "--level 3 --vehicle 2", 0, ""},
                      StartCase{"levelBelowOne", "--level 0 --vehicle 2", 2, "--level must be 1 to 10 (got 0)"},
                      StartCase{"levelAboveTen", "--level 11", 2, "--level must be 1 to 10 (got 11)"},
                      StartCase{"vehicleAboveFive", "--level 1 --vehicle 6", 2, "--vehicle must be 1 to 5 (got 6)"},
                      StartCase{"sceneByName", "--scene splash", 0, ""},
                      StartCase{"unknownScene", "--scene moon", 2, "the build list has no scene \"moon\""},
                      StartCase{"sceneWithLevel", "--scene splash --level 2", 2,
                                "--scene cannot be combined with --level or --vehicle"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new player starts the program with nothing but a save file of their own: the game opens on
// the consent screen and waits there for an answer.
TEST(CommandLine, WithNoArgumentsAFirstStartOpensOnTheConsentScreen) {
    const std::string home = ::testing::TempDir() + "/first_start_" + std::to_string(::getpid());
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::string cmd = "HAULBAY_QUIET=1 XDG_STATE_HOME=" + home + " XDG_DATA_HOME=" + home + " " +
                            HAULBAY_BINARY + " --headless --seconds 3 > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string log = readFile(home + "/haulbay/haulbay.log");
    EXPECT_NE(log.find("Scene \"consent\" opened"), std::string::npos) << log;
    EXPECT_EQ(log.find("Scene \"splash\" opened"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(home + "/haulbay/prefs.sqlite"));
    std::filesystem::remove_all(home);
}

}  // namespace
