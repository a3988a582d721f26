// Application services as the game calls them: which web addresses are opened and how, what
// the share call leaves behind, quitting, and the reachability a headless run reports.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/World.h"
#include "engine/services/AppServices.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/NativeShare.h"

namespace hb {
namespace {

using engine::AppServices;
using engine::World;

// Makes the static Application and NativeShare calls against one World per test, then reads the
// outcome from that world's AppServices and the captured log. The fixture puts a recorder in place
// of the program launcher, so an accepted address ends up in a list instead of a browser. The
// world is declared before the reference to its services because members are initialised in that
// order. The routing table cases at the end need no world: they hand text to a parser along with a
// made-up check for which interfaces are up.
class Services : public ::testing::Test {
protected:
    World world;
    AppServices& services = world.system<AppServices>();
    std::vector<std::vector<std::string>> started;

    void SetUp() override {
        Log::clearCaptured();
        // Reports success without starting anything, so openURL carries on as if a browser had
        // come up, and keeps the argument list for the tests to compare.
        services.launch = [this](const std::vector<std::string>& argv, std::string&) {
            started.push_back(argv);
            return true;
        };
    }
};

struct UrlCase {
    const char* name;
    const char* url;
    // True when the address must reach the launcher, false when it must land in refused instead.
    bool opened;
};

// Services is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class OpenUrl : public Services, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrl, OnlyWebAddressesReachTheBrowserAsOneArgument) {
    const auto& c = GetParam();
    Application::openURL(c.url);
    if (c.opened) {
        // Ends the test when nothing was launched, since started[0] below would read past the end
        // of an empty vector.
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
        EXPECT_TRUE(Log::contains(std::string("Opening URL ") + c.url));
        EXPECT_EQ(services.opened, std::vector<std::string>{c.url});
    } else {
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(services.opened.empty());
        // A refused address is still recorded unchanged, but apart from the opened ones.
        EXPECT_EQ(services.refused, std::vector<std::string>{c.url});
        EXPECT_FALSE(Log::contains(std::string("Opening URL ") + c.url));
        ASSERT_FALSE(Log::captured().empty());
        // Only the last captured line is searched, so a line logged after the refusal would fail
        // this.
        EXPECT_NE(Log::captured().back().find("Refusing to open"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    ::testing::Values(UrlCase{"https", "https://play.example/store?id=com.haulbay.game", true},
                      UrlCase{"httpUpperCase", "HTTP://a.example/", true},
                      UrlCase{"shellWordsStayOneArgument", "http://a.example/;reboot", true},
                      UrlCase{"quotesAndDollars", "http://a.example/$(rm -rf ~)'`x`", false},
                      UrlCase{"javascript", "javascript:alert(1)", false},
                      UrlCase{"file", "file:///etc/passwd", false},
                      UrlCase{"noHost", "https://", false},
                      UrlCase{"optionLike", "--help", false},
                      UrlCase{"lineFeed", "http://a.example/\nreboot", false},
                      UrlCase{"doubleQuote", "https://a.example/\"x\"", false},
                      UrlCase{"hostMissing", "https:///etc/passwd", false},
                      UrlCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Services, HeadlessRunRecordsAddressesWithoutStartingAnything) {
    services.launch = nullptr;  // no window is open: nothing may be started
    // An empty launcher is a valid state: the address is still listed and logged, which shows what
    // the run would have opened.
    Application::openURL("https://a.example/more");
    EXPECT_EQ(services.opened, std::vector<std::string>{"https://a.example/more"});
    EXPECT_TRUE(Log::contains("Opening URL https://a.example/more"));
}

TEST_F(Services, ProgramsStartWithoutAShellAndMissingOnesAreReported) {
    std::string error;
    // This calls the real spawnDetached, not the fixture's recorder. The program "true" ignores
    // its arguments and exits at once, so nothing is left running.
    EXPECT_TRUE(engine::spawnDetached({"true", "http://a.example/;reboot"}, error)) << error;
    // Although the program runs detached, a failure to start it must come back to the caller as
    // false with a message.
    EXPECT_FALSE(engine::spawnDetached({"haulbay-no-such-program"}, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(Services, ReachabilityFollowsTheRunsOnlineSetting) {
    // A new World counts as online, and the answer follows that setting.
    EXPECT_EQ(Application::internetReachability(), Application::NetworkReachability::ReachableViaLocalAreaNetwork);
    world.setOnline(false);
    EXPECT_EQ(Application::internetReachability(), Application::NetworkReachability::NotReachable);
}

TEST_F(Services, QuitEndsTheRunAfterTheFrame) {
    EXPECT_FALSE(world.quitRequested());
    Application::quit();
    // The request can be read at once; no frame has to run first.
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(Services, ThePlatformIsTheDesktop) {
    EXPECT_EQ(Application::platform(), Application::RuntimePlatform::LinuxPlayer);
}

TEST_F(Services, SharePluginHandsTheTextOn) {
    NativeClass plugin(NativeShare::kClassName);
    NativeObject share = plugin.callStatic("instance");
    ASSERT_TRUE(share.valid());
    EXPECT_TRUE(share.call("ShareOnClick", "Haulbay\nhttps://a.example/"));
    EXPECT_EQ(services.shared, std::vector<std::string>{"Haulbay\nhttps://a.example/"});
    EXPECT_TRUE(Log::contains("Sharing: Haulbay\nhttps://a.example/"));
}

TEST_F(Services, UnknownPluginNamesAreReportedAndShareNothing) {
    NativeClass wrong("com.other.Share");
    EXPECT_FALSE(wrong.valid());
    // An unknown class gives an object whose calls return false, so a chain like this needs no
    // check between its steps.
    EXPECT_FALSE(wrong.callStatic("instance").call("ShareOnClick", "x"));
    NativeObject share = NativeClass(NativeShare::kClassName).callStatic("instance");
    EXPECT_FALSE(share.call("shareText", "x"));
    EXPECT_FALSE(NativeClass(NativeShare::kClassName).callStatic("create").valid());
    EXPECT_TRUE(services.shared.empty());
    EXPECT_TRUE(Log::contains("No native class \"com.other.Share\" on this device"));
    // The quoted class name has to match NativeShare::kClassName, so changing that constant means
    // changing this text too.
    EXPECT_TRUE(Log::contains("Native object of \"com.myplugin.test.ShareClass\" has no method \"shareText\""));
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

struct RouteCase {
    const char* name;
    const char* table;
    bool reachable;
};

class DefaultRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(DefaultRoute, OnlyAnUpInterfaceOtherThanLoopbackCounts) {
    // The column titles come first, so each case lists only its rows, and the empty case is a
    // table with titles alone.
    std::istringstream table(std::string("Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n") +
                             GetParam().table);
    // lo counts as up here, so the loopback case is not turned down by this check.
    auto up = [](const std::string& iface) { return iface != "wlan0"; };  // wlan0 is switched off
    EXPECT_EQ(engine::tableHasDefaultRoute(table, up), GetParam().reachable);
}

// cable and routeDown differ only in Flags, 0003 against 0002, so the lowest bit decides whether
// the route counts. interfaceDown has the good flags but names wlan0, which the check reports as
// down. The broken lines, one of them blank and one with a space where a tab belongs, must be
// passed over without being taken for a route.
INSTANTIATE_TEST_SUITE_P(
    Tables, DefaultRoute,
    ::testing::Values(RouteCase{"cable", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n", true},
                      RouteCase{"onlyLocalNetwork", "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n", false},
                      RouteCase{"loopbackOnly", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\n", false},
                      RouteCase{"routeDown", "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\n", false},
                      RouteCase{"interfaceDown", "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\n", false},
                      RouteCase{"brokenLines", "garbage\n\neth0 00000000\n", false},
                      RouteCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb
