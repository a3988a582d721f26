// The ad layer's automation scripts, played against the ad tests' own scenes.
#include <gtest/gtest.h>

#include <sstream>

#include "AdsWorld.h"
#include "app/ScriptRunner.h"

namespace adtest {
namespace {

// name is the script's file name under tests/ads/scripts without the .hbs ending, which the test
// adds.
struct ScriptFile {
    const char* name;
    bool gameAssets;  // the game's own scenes rather than the ad tests' ones
};

class AdScripts : public AdsWorld, public ::testing::WithParamInterface<ScriptFile> {};

TEST_P(AdScripts, PassEveryExpectation) {
    // Has to come before the script runs, because the scenes it names are looked up under the
    // asset root.
    if (GetParam().gameAssets) world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
    std::stringstream out;
    hb::app::ScriptRunner runner(world, out);
    const int code = runner.runFile(std::string(HAULBAY_SOURCE_DIR) + "/tests/ads/scripts/" + GetParam().name + ".hbs");
    // The runner's output is held back in a stream and printed only on failure, where it tells
    // which expectation broke.
    EXPECT_EQ(code, 0) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, AdScripts, ::testing::Values(ScriptFile{"level_ads", false}, ScriptFile{"scene_chain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script given as text, with the exit code and a piece of the output it must give. The cases use
// 0 when each expectation held, 1 when one failed or a command found nothing to act on, and 2 when
// a command could not be understood.
struct CommandCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* mustPrint;
};

class AdCommands : public AdsWorld, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(AdCommands, ChangeTheNetworksOrSayWhatIsWrong) {
    const CommandCase& c = GetParam();
    std::stringstream out;
    hb::app::ScriptRunner runner(world, out);
    // runText takes the script itself, so the line numbers in its messages count from the start of
    // the string, beginning at 1.
    EXPECT_EQ(runner.runText(c.script), c.exitCode) << out.str();
    EXPECT_NE(out.str().find(c.mustPrint), std::string::npos) << out.str();
}

// FillAndCount finds two loads but one failure, because the second load is still unanswered. In
// ScriptedFailures the 25 failures outlast the 21 loads counted, so none of those fills.
// InteractiveClose waits 3 seconds, longer than the two after which a headless ad would close, and
// needs a frame after "ads close" before the ad counts as hidden. The pass counts cover only
// expect lines: ClockGate has one among its five commands. NoSuchDate uses 29 February 2021, which
// does not exist as 2021 is no leap year.
INSTANTIATE_TEST_SUITE_P(
    Automation, AdCommands,
    ::testing::Values(
        CommandCase{"FillAndCount",
                    "ads fill google interstitial off\nscene adsFirst\ncall AdManager.initializeAdmobInterstitial\n"
                    "wait 0.15\nexpect adcount google interstitial failed 1\nexpect adcount google interstitial loads 2\n",
                    0, "2 passed, 0 failed"},
        CommandCase{"ScriptedFailures",
                    "ads fail google interstitial 25\nscene adsFirst\ncall AdManager.ShowAdmobInterstitial\nwait 5\n"
                    "expect field AdManager.initAdmobInterstitial true\nexpect adcount google interstitial loads 21\n",
                    0, "2 passed, 0 failed"},
        CommandCase{"ClockGate",
                    "ads clock 2020-05-09 23:59\nscene adsFirst\nexpect log \"initialize called...\"\n"
                    "ads clock 2020-05-10 00:00\nads clock system\n",
                    0, "1 passed, 0 failed"},
        CommandCase{"Consent", "expect consent none\n", 0, "1 passed, 0 failed"},
        CommandCase{"InteractiveClose",
                    "scene adsFirst\nads interactive on\ncall AdManager.initializeAdmobInterstitial\nwait 0.5\n"
                    "call AdManager.ShowAdmobInterstitial\nwait 3\nexpect ad google interstitial shown\nads close\n"
                    "frames 1\nexpect ad google interstitial hidden\nexpect log \"HandleInterstitialClosed event received\"\n",
                    0, "3 passed, 0 failed"},
        CommandCase{"WrongExpectationFails", "expect ad google interstitial shown\n", 1, "FAIL line 1:"},
        CommandCase{"UnknownNetwork", "ads fill gogle banner on\n", 2, "unknown ad network \"gogle\""},
        CommandCase{"UnknownKind", "ads fill google popup on\n", 2, "unknown ad kind \"popup\""},
        CommandCase{"BadSwitch", "ads fill google banner maybe\n", 2, "ads fill NETWORK KIND on|off"},
        CommandCase{"BadDelay", "ads delay all all soon\n", 2, "\"soon\" is not a number of seconds"},
        CommandCase{"BadCount", "ads fail google banner -3\n", 2, "is not a count of loads"},
        CommandCase{"NoSuchDate", "ads clock 2021-02-29\n", 2, "a real date"},
        CommandCase{"BadResult", "ads result video rewarded won\n", 2, "finished|skipped|failed"},
        CommandCase{"UnknownSubcommand", "ads explode\n", 2, "ads explode: unknown"},
        CommandCase{"NothingToClick", "ads click\n", 1, "no ad is on screen"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adtest
