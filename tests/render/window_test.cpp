// The program draws the check scene and reads its pixels back through automation: once in a
// real window under Xvfb (the SDL desktop, its GL context and the copy to the window), once
// headless with off-screen drawing on demand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

ProgramRun runIn(const fs::path& folder, const std::string& command) {
    ProgramRun run;
    const std::string line = "cd '" + folder.string() + "' && " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string gameCommand(const std::string& extra, const std::string& script = "window") {
    const std::string source = HAULBAY_SOURCE_DIR;
    return std::string("'") + HAULBAY_BINARY + "' --prefs :memory: --assets '" +
           source + "/tests/render/assets' --script '" + source +
           "/tests/render/scripts/" + script + ".hbs' " + extra;
}

class DrawnByTheProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("haulbay_window_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void expectPassedWithScreenshot(const ProgramRun& run) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("3 passed, 0 failed"), std::string::npos) << run.output;
        hb::engine::Image image;
        ASSERT_TRUE(hb::engine::readPng((folder / "render-check/frame.png").string(), image));
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
    }

    fs::path folder;
};

TEST_F(DrawnByTheProgram, InAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
    // X, Mesa and D-Bus keep a few allocations to the end of the process; ours are checked by
    // the headless run below.
    ProgramRun run = runIn(folder, "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " +
                                gameCommand("--window 1280x720"));
    EXPECT_NE(run.output.find("window open at 1280x720"), std::string::npos) << run.output;
    // Sound: at most one line of our own, and none of the sound libraries' complaints.
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("AL lib:"), std::string::npos) << run.output;
    expectPassedWithScreenshot(run);
}

TEST_F(DrawnByTheProgram, HeadlessOffScreen) {
    ProgramRun run = runIn(folder, "HAULBAY_QUIET=1 " + gameCommand("--headless"));
    expectPassedWithScreenshot(run);
}

// The widgets' screen: drawn where their layout puts them, pressed there by a finger, in the
// window and off-screen.
TEST_F(DrawnByTheProgram, WidgetsInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
    ProgramRun run = runIn(folder, "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " +
                                gameCommand("--window 1280x720", "widgets"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("9 passed, 0 failed"), std::string::npos) << run.output;
}

// The game's own first truck level in a window: the start button pressed where it is drawn, the
// bay marking red, then green once both triggers are covered.
TEST_F(DrawnByTheProgram, TruckBayInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
    const std::string source = HAULBAY_SOURCE_DIR;
    ProgramRun run = runIn(folder, "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" +
                                       std::string(HAULBAY_BINARY) + "' --prefs :memory: --window 1280x720 --script '" +
                                       source + "/tests/scripts/bay_marking_drawn.hbs'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("4 passed, 0 failed"), std::string::npos) << run.output;
    hb::engine::Image image;
    ASSERT_TRUE(hb::engine::readPng((folder / "bay-marking/after.png").string(), image));
    EXPECT_EQ(image.width, 1280);
}

TEST_F(DrawnByTheProgram, WidgetsHeadlessOffScreen) {
    ProgramRun run = runIn(folder, "HAULBAY_QUIET=1 " + gameCommand("--headless", "widgets"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("9 passed, 0 failed"), std::string::npos) << run.output;
    hb::engine::Image image;
    ASSERT_TRUE(hb::engine::readPng((folder / "widget-check/frame.png").string(), image));
}

}  // namespace
