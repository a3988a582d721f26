// The automation runner's contract with testers: the closing line and the exit codes.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <fstream>
#include <string>

namespace {

struct ScriptCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* mustPrint;
};

class Automation : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Automation, EndsWithItsExitCodeAndLine) {
    const auto& c = GetParam();
    const std::string path = ::testing::TempDir() + "/" + c.name + ".hbs";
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
        ScriptCase{"untilTimesOut", "scene splash\nuntil scene consent 0.5\n", 1, "FAIL line 2:"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
