// The expectations testers use on services, animators and sound, read through the script runner.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/World.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/NativeShare.h"

namespace hb {
namespace {

// Runs one script line per case against a prepared world and looks for a fragment of what the
// runner prints. SetUp acts as the game would, through the platform classes, and the runner then
// reads back the state those calls left. The cases cover three kinds of result: a check that holds
// is counted as passed, one that does not hold prints FAIL, and one that cannot be evaluated, such
// as a missing animator or parameter, prints ERROR.
struct ExpectCase {
    const char* name;
    const char* line;
    const char* outcome;  // what the run prints
};

class Expectations : public ::testing::TestWithParam<ExpectCase> {
protected:
    engine::World world;
    void SetUp() override {
        Application::openURL("https://a.example/privacy");
        // Comes after the https address on purpose: the lastUrl case still expects that one, so a
        // refused address must not replace it.
        Application::openURL("file:///etc/passwd");
        NativeShare::share("Haulbay\nhttps://a.example/");
        auto& gate = createObject("Gate").addComponent<Animator>();
        gate.setBool("open", true);
        gate.setFloat("swing", 0.5f);
        gate.play("opening");
        // With playOnAwake off and no play() call, the source stays stopped for the `expect
        // playing` case. Horn also serves as the object without an animator.
        createObject("Horn").addComponent<AudioSource>().playOnAwake = false;
        createObject("Stand").addComponent<Animation>();
    }
};

TEST_P(Expectations, ReadWhatTheGameDid) {
    std::ostringstream out;
    app::ScriptRunner runner(world, out);
    runner.runText(std::string(GetParam().line) + "\n");
    EXPECT_NE(out.str().find(GetParam().outcome), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Expectations,
    ::testing::Values(
        ExpectCase{"lastUrl", R"(expect url "https://a.example/privacy")", "1 passed, 0 failed"},
        ExpectCase{"refusedUrlIsNotOpened", R"(expect url "file:///etc/passwd")", "FAIL line 1"},
        ExpectCase{"shared", R"(expect shared "Haulbay\\nhttps://a.example/")", "1 passed, 0 failed"},
        ExpectCase{"boolParameter", "expect param /Gate open true", "1 passed, 0 failed"},
        ExpectCase{"floatParameter", "expect param /Gate swing 0.5", "1 passed, 0 failed"},
        ExpectCase{"wrongParameterValue", "expect param /Gate open false", "FAIL line 1"},
        ExpectCase{"missingParameter", "expect param /Gate close true", "ERROR line 1: the animator on /Gate has no parameter"},
        ExpectCase{"state", "expect state /Gate opening", "1 passed, 0 failed"},
        ExpectCase{"noAnimator", "expect state /Horn idle", "ERROR line 1: /Horn has no animator"},
        ExpectCase{"stoppedSource", "expect playing /Horn false", "1 passed, 0 failed"},
        ExpectCase{"noClip", "expect clip /Stand none", "1 passed, 0 failed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb
