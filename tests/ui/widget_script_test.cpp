// The widget bench scene played by the program itself, headless, as a tester would script it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::string output;
};

ScriptRun play(const std::string& script) {
    const std::string source = HAULBAY_SOURCE_DIR;
    const std::string line = std::string("HAULBAY_QUIET=1 '") + HAULBAY_BINARY + "' --headless --prefs :memory: --assets '" +
                             source + "/tests/ui/assets' --script '" + source + "/tests/ui/scripts/" + script + "' 2>&1";
    ScriptRun run;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(WidgetBench, AScriptClicksThroughButtonsDropDownAndPages) {
    const ScriptRun run = play("widgetBench.hbs");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" 0 failed"), std::string::npos) << run.output;
}

TEST(WidgetBench, WidgetCommandsRefuseWhatAPlayerCouldNotDo) {
    const ScriptRun run = play("widgetBenchRefusals.hbs");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("FAIL line 4: /Canvas/Settings/Sound is not active"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ERROR line 7: /Canvas/Settings/Sound has no option 2 (2 options)"), std::string::npos)
        << run.output;
}

}  // namespace
