// The automation runner's contract with testers: the closing line and the exit codes.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <fstream>
#include <string>

namespace {

// One script with the exit code it must end with and a piece of text its output must contain. The
// name also becomes the script's file name and the test's name, so it must be unique and made of
// letters and digits.
struct ScriptCase {
    std::string name;
    std::string script;
    int exitCode;
    std::string mustPrint;
};

// GoogleTest finds this by argument type and shows the case's name in its messages instead of the
// struct's raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class Automation : public ::testing::TestWithParam<ScriptCase> {};

// Runs the real program on the script, so the exit code is the one a shell would see. The text is
// searched for anywhere in the output, which lets a case give just the start of a message.
TEST_P(Automation, EndsWithItsExitCodeAndLine) {
    const auto& c = GetParam();
    const std::string path = ::testing::TempDir() + "/" + c.name + ".hbs";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program opens it.
    std::ofstream(path) << c.script;
    const auto run = hb::test::runCommand(std::string("HAULBAY_QUIET=1 ") + HAULBAY_BINARY +
                                          " --headless --prefs :memory: --script " + path);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.mustPrint), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Automation,
    ::testing::Values(
        ScriptCase{"passing", "scene splash\nexpect scene splash\npref int K 3\nexpect pref K 3\n", 0, "2 passed, 0 failed"},
        ScriptCase{"failing", "scene splash\n# a comment\nexpect scene consent\nexpect timescale 1\n", 1,
                   "FAIL line 3:"},
        ScriptCase{"unknownCommand", "scene splash\nfly away\nexpect timescale 1\n", 2, "ERROR line 2: unknown command"},
        ScriptCase{"badTarget", "scene splash\nexpect active /Nowhere true\n", 2, "ERROR line 2: no object"},
        ScriptCase{"untilTimesOut", "scene splash\nuntil scene consent 0.5\n", 1, "FAIL line 2:"},
        // Numbers a line cannot mean: refused, never run as no frames or a wrapped count.
        ScriptCase{"waitNan", "scene splash\nwait nan\n", 2, "ERROR line 2: usage: wait SECONDS"},
        ScriptCase{"waitInf", "scene splash\nwait inf\n", 2, "ERROR line 2: usage: wait SECONDS"},
        ScriptCase{"waitPastADay", "scene splash\nwait 1e10\n", 2, "ERROR line 2: usage: wait SECONDS, from 0 to 86400"},
        ScriptCase{"waitNegative", "scene splash\nwait -1\n", 2, "ERROR line 2: usage: wait SECONDS"},
        ScriptCase{"untilInf", "scene splash\nuntil scene consent inf\n", 2, "ERROR line 2: usage: until CONDITION"},
        ScriptCase{"untilPastADay", "scene splash\nuntil scene consent 1e10\n", 2, "ERROR line 2: usage: until CONDITION"},
        ScriptCase{"framesPastADay", "scene splash\nframes 2147483647\n", 2, "ERROR line 2: usage: frames N"},
        ScriptCase{"framesPastAnInt", "scene splash\nframes 99999999999\n", 2, "ERROR line 2: usage: frames N"},
        ScriptCase{"setPastAnInt", "scene splash\nset PlayerPositionManager.currentLevel 99999999999\n", 2,
                   "ERROR line 2: PlayerPositionManager.currentLevel: expected a whole number from -2147483648 to 2147483647"},
        ScriptCase{"setWholeFloatPastAnInt", "scene splash\nset PlayerPositionManager.currentLevel 1e10\n", 2,
                   "ERROR line 2: PlayerPositionManager.currentLevel: expected a whole number"},
        ScriptCase{"callPastAnInt", "scene splash\ncall DifficuiltyController.GameDifficulty 99999999999\n", 2,
                   "ERROR line 2: DifficuiltyController.GameDifficulty: expected a whole number"},
        ScriptCase{"callPastAFloat", "scene splash\ncall DifficuiltyController.GameDifficulty 1e300\n", 2,
                   "ERROR line 2: DifficuiltyController.GameDifficulty: expected a number a float holds"},
        ScriptCase{"negativeIndex", "scene splash\nexpect field GameManager.instance[-1] 0\n", 2,
                   "ERROR line 2: bad index in \"instance[-1]\""},
        ScriptCase{"setNestedDeep",
                   "scene splash\nset PlayerPositionManager.currentLevel " + std::string(100000, '[') +
                       std::string(100000, ']') + "\n",
                   2, "ERROR line 2: PlayerPositionManager.currentLevel: the value nests deeper than 16 levels"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/World.h"

namespace {

// A folder opens like a file; read as a script it would pass without running a line.
TEST(Automation, AFolderIsNoScript) {
    hb::engine::World world;
    std::ostringstream out;
    hb::app::ScriptRunner runner(world, out);
    EXPECT_EQ(runner.runFile(::testing::TempDir()), 2);
    EXPECT_NE(out.str().find("ERROR line 0: cannot read the script"), std::string::npos) << out.str();
}

}  // namespace
