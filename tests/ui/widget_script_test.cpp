// The widget bench scene played by the program itself, headless, as a tester would script it.
#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"

namespace {

// Each test runs the built program on one script from the source tree, with prefs kept in memory,
// and judges it by its exit code and output. The output is attached to each check so a failure
// shows what the script printed.
hb::test::ProgramRun play(const std::string& script) {
    const std::string source = HAULBAY_SOURCE_DIR;
    return hb::test::runCommand(std::string("HAULBAY_QUIET=1 '") + HAULBAY_BINARY + "' --headless --prefs :memory: --assets '" +
                                source + "/tests/ui/assets' --script '" + source + "/tests/ui/scripts/" + script + "'");
}

TEST(WidgetBench, AScriptClicksThroughButtonsDropDownAndPages) {
    const hb::test::ProgramRun run = play("widgetBench.hbs");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The leading space matters: without it, "10 failed" would match too.
    EXPECT_NE(run.output.find(" 0 failed"), std::string::npos) << run.output;
}

TEST(WidgetBench, WidgetCommandsRefuseWhatAPlayerCouldNotDo) {
    const hb::test::ProgramRun run = play("widgetBenchRefusals.hbs");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("FAIL line 4: /Canvas/Settings/Sound is not active"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ERROR line 7: /Canvas/Settings/Sound has no option 2 (2 options)"), std::string::npos)
        << run.output;
}

}  // namespace
