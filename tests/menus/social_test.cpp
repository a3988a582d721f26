// The consent screen, the rating prompt, the social buttons and the game's own ad banner.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "shared/AdDisplayPoints.h"
#include "menus/GDPRScript.h"
#include "menus/SocailManager.h"
#include "menus/SocialNetworks.h"
#include "shared/WebPage.h"
#include "menus/adLink.h"
#include "menus/rateUsManager.h"
#include "platform/Application.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/ads/VideoAds.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hb {
namespace {

using menutest::MenuScene;

struct ConsentCase {
    const char* name;
    const char* button;
    // The stored answer, 1 for yes and 0 for no. GDPRPenal is no help here: it becomes 1 with
    // either answer and only records that the question was answered.
    int admob;
    const char* metadata;
};

class Consent : public ::testing::TestWithParam<ConsentCase> {
protected:
    MenuScene s;
};

// The answer must be passed on and saved before any frame runs, so it is kept even if the game
// closes during the wait. The scene change is then bracketed around two seconds: still scene 0
// after 1.9 s, and scene 1 after 2.1 s in total.
TEST_P(Consent, IsSavedAtOncePassedOnAndFollowedBySceneOneTwoSecondsLater) {
    const auto& c = GetParam();
    s.open("consent");
    ASSERT_TRUE(s.active("Canvas/PrivacyPenal"));
    s.get<Button>(std::string("Canvas/PrivacyPenal/") + c.button).press();
    EXPECT_EQ(videoads::Advertisement::consentMetaData(), c.metadata);
    EXPECT_EQ(Prefs::getInt("GDPRPenal"), 1);
    EXPECT_EQ(Prefs::getInt("AdmobGdpr"), c.admob);
    EXPECT_FALSE(s.active("Canvas/PrivacyPenal"));
    s.seconds(1.9f);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    s.seconds(0.2f);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, Consent,
                         ::testing::Values(ConsentCase{"accept", "AcceptButton", 1, "true"},
                                           ConsentCase{"reject", "RejectButton", 0, "false"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With GDPRPenal already set there is no button to press, so the two seconds count from the
// opening of the scene. The same bracket of 1.9 and 2.1 s applies.
TEST(ConsentScreen, ASecondStartSkipsThePanelAndGoesOnAfterTwoSeconds) {
    MenuScene s;
    Prefs::setInt("GDPRPenal", 1);
    s.open("consent");
    EXPECT_FALSE(s.active("Canvas/PrivacyPenal"));
    s.seconds(1.9f);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    s.seconds(0.2f);
    EXPECT_EQ(SceneManager::activeSceneName(), "splash");
}

// Reading the policy is not an answer, so the consent scene must stay the active one.
TEST(ConsentScreen, ThePrivacyButtonOpensThePolicyPage) {
    MenuScene s;
    s.open("consent");
    s.get<Button>("Canvas/PrivacyPenal/PrivacyButton").press();
    EXPECT_TRUE(MenuScene::opened("https://haulbay.example.org/privacy"));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
}

// ---- rating prompt ----

class RatingPrompt : public ::testing::Test {
protected:
    MenuScene s;
    rateUsManager& prompt() { return s.get<rateUsManager>("Canvas/RateUsPrompt"); }
    // Stars are numbered from 0, so star(2) is the third one. The result is the name of the sprite
    // it currently shows.
    std::string star(int i) { return s.get<Image>("Canvas/RateUsPrompt/Stars/Star" + std::to_string(i)).sprite; }
    // Opens the prompt through the menu's own button, so each test starts with it showing and no
    // star chosen. The frame lets the prompt settle before it is used.
    void SetUp() override {
        s.open("startMenu");
        s.get<Button>("Canvas/StartPanel/RateButton").press();
        s.frames(1);
    }
    // The store address is the prompt's link with the application identifier appended directly, so
    // the link must already end where the identifier belongs.
    std::string storePage() { return prompt().rateLink + Application::identifier(); }
};

// The chosen star is included: pressing Star2 lights 0, 1 and 2 and leaves 3 and 4 unlit.
TEST_F(RatingPrompt, StarsLightUpToTheChosenOne) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(star(i), "starUnlit") << i;
    s.get<Button>("Canvas/RateUsPrompt/Stars/Star2").press();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(star(i), i <= 2 ? "starLit" : "starUnlit") << i;
}

struct RateCase {
    const char* name;
    // Counted from 0 like the star objects, so 4 is the highest rating.
    int star;
    bool opensStore;
};

class Ratings : public RatingPrompt, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Ratings, LeadToTheStorePageFromTheLimitOn) {
    const auto& c = GetParam();
    // The cases lie on both sides of this limit (2 below it, 3 on it), so they prove nothing if
    // the scene is given another one.
    ASSERT_EQ(prompt().yourLimit, 3);
    prompt().rateUs(c.star);
    prompt().ok();
    EXPECT_FALSE(s.active("Canvas/RateUsPrompt"));
    EXPECT_EQ(MenuScene::opened(storePage()), c.opensStore);
    // The rating is remembered only when the store was opened; a rating below the limit closes the
    // prompt and leaves "rate" at 0.
    EXPECT_EQ(Prefs::getInt("rate"), c.opensStore ? 1 : 0);
    // ok uses up the choice, so another ok needs another star first.
    EXPECT_FALSE(prompt().press);
}

INSTANTIATE_TEST_SUITE_P(Stars, Ratings,
                         ::testing::Values(RateCase{"belowLimit", 2, false}, RateCase{"atLimit", 3, true},
                                           RateCase{"top", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both ways to have no fresh choice: no star pressed yet, and a star already used by an
// earlier ok. In both, the prompt stays open.
TEST_F(RatingPrompt, OkWithoutAFreshChoiceDoesNothing) {
    prompt().ok();
    EXPECT_TRUE(s.active("Canvas/RateUsPrompt"));
    prompt().rateUs(4);
    prompt().ok();
    s.at("Canvas/RateUsPrompt").setActive(true);
    // The earlier ok did open the store page. With the captured log cleared, opened() reports only
    // what the last ok does.
    Log::clearCaptured();
    prompt().ok();
    EXPECT_TRUE(s.active("Canvas/RateUsPrompt"));
    EXPECT_FALSE(MenuScene::opened(storePage()));
}

// A top rating is chosen first, so a version that treated Later like ok would store it and fail.
TEST_F(RatingPrompt, LaterHidesThePromptAndStoresNothing) {
    prompt().rateUs(4);
    prompt().remindMeLater();
    EXPECT_FALSE(s.active("Canvas/RateUsPrompt"));
    EXPECT_EQ(Prefs::getInt("rate"), 0);
}

// ---- social buttons ----

TEST(SocialButtons, GotoLevelShowsTheLoadingScreenAndTheFirstAdPointWhenAdsMayShow) {
    // The loading screen must appear whether or not ads may show. Only the two ad calls depend on
    // the answer, and they must come in this order: sequence 0, then the banner.
    for (bool adsAllowed : {false, true}) {
        MenuScene s;
        std::vector<std::string> calls;
        auto& ads = AdDisplayPoints::standIns();
        ads.ShowAdsForTimeCheck = [&] { return adsAllowed; };
        ads.ShowSequence = [&](int n) { calls.push_back("sequence " + std::to_string(n)); };
        ads.ShowBanner = [&] { calls.push_back("banner"); };
        s.open("startMenu");
        s.get<SocailManager>("MainMenu").gotoLevel("ignored");
        EXPECT_TRUE(s.active("Canvas/GarageLoading"));
        EXPECT_EQ(calls, adsAllowed ? (std::vector<std::string>{"sequence 0", "banner"}) : std::vector<std::string>{});
        // The hooks are shared between tests, and these lambdas refer to variables of this loop
        // round. They must be removed before the round ends, or a later call would use variables
        // that no longer exist.
        ads = {};
    }
}

// Both answers close the panel, but only yes asks the application to quit, so the panel is opened
// a second time to try it.
TEST(SocialButtons, ExitAsksAndYesQuits) {
    MenuScene s;
    s.open("startMenu");
    auto& social = s.get<SocailManager>("MainMenu");
    social.exit();
    EXPECT_TRUE(s.active("Canvas/ExitPanel"));
    social.no();
    EXPECT_FALSE(s.active("Canvas/ExitPanel"));
    EXPECT_FALSE(s.quitAsked());
    social.exit();
    social.yes();
    EXPECT_FALSE(s.active("Canvas/ExitPanel"));
    EXPECT_TRUE(s.quitAsked());
    social.getUserName();
    EXPECT_TRUE(Prefs::hasKey("playerName"));
    EXPECT_EQ(Prefs::getString("playerName", "x"), "");
}

struct AddressCase {
    const char* address;
    bool web;
};

class Addresses : public ::testing::TestWithParam<AddressCase> {};

// The check, the return value of the opener and what was really opened must agree, so a refused
// address is both reported as refused and not passed on.
TEST_P(Addresses, OnlyWebPagesAreOpened) {
    MenuScene s;
    const auto& c = GetParam();
    EXPECT_EQ(menus::isWebPage(c.address), c.web);
    EXPECT_EQ(menus::openWebPage(c.address, "test"), c.web);
    EXPECT_EQ(MenuScene::opened(c.address), c.web);
}

INSTANTIATE_TEST_SUITE_P(Links, Addresses,
                         ::testing::Values(AddressCase{"https://haulbay.example.org/", true},
                                           AddressCase{"http://example.org/a?b=c", true},
                                           AddressCase{"https://", false}, AddressCase{"", false},
                                           AddressCase{"ftp://example.org", false},
                                           AddressCase{"/usr/bin/xterm", false},
                                           AddressCase{"https://x.org/\"; rm -rf ~", false},
                                           AddressCase{"HTTPS://EXAMPLE.ORG", true},
                                           AddressCase{"https:///etc/passwd", false},
                                           AddressCase{"https://x.org/\"quoted\"", false},
                                           AddressCase{"https://x.org/it's", true}));

const char* kBanner = R"({"name": "banner", "objects": [
  {"name": "Banner", "active": false, "components": [{"type": "adLink", "closeButton": "Banner/Close"}],
   "children": [{"name": "Close", "active": false}]}
]})";

// The wait runs on game time: 1 s before the pause and 2.1 s after it make 3.1 s, while the 5 s at
// time scale 0 add nothing. Hiding the banner must also hide its close button, or the second round
// would begin with the button showing.
TEST(OwnAdBanner, TheCloseButtonAppearsThreeSecondsOfGameTimeAfterEachShowing) {
    MenuScene s;
    s.load(kBanner);
    GameObject& banner = s.at("Banner");
    for (int round = 0; round < 2; ++round) {
        banner.setActive(true);
        s.seconds(1);
        Time::setTimeScale(0);
        s.seconds(5);  // paused: no game time passes
        // Game time has to run again before the remaining wait, and the time scale is shared, so
        // it may not stay at 0 after the test.
        Time::setTimeScale(1);
        EXPECT_FALSE(s.at("Banner/Close").activeSelf()) << round;
        s.seconds(2.1f);
        EXPECT_TRUE(s.at("Banner/Close").activeSelf()) << round;
        banner.setActive(false);
        EXPECT_FALSE(s.at("Banner/Close").activeSelf()) << round;
    }
    // Hidden after one second and shown again a second later: three more seconds to wait.
    banner.setActive(true);
    s.seconds(1);
    banner.setActive(false);
    s.seconds(1);
    banner.setActive(true);
    // Only time since the latest showing counts. Had the earlier second been kept, 1 + 2.5 s would
    // already show the button; it appears only after 2.5 + 0.6 = 3.1 s.
    s.seconds(2.5f);
    EXPECT_FALSE(s.at("Banner/Close").activeSelf());
    s.seconds(0.6f);
    EXPECT_TRUE(s.at("Banner/Close").activeSelf());
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

// ShareURL leaves its plugin class and object in static members, which is where the test finds
// them. The class is asserted first because the next line reads through it. The logged text shows
// the order: title, line break, address.
TEST(Sharing, TitleAndAddressGoToTheSharePluginOnTwoLines) {
    menutest::MenuScene s;
    SocialNetworks::ShareURL("Haulbay", "https://haulbay.example.org");
    ASSERT_TRUE(SocialNetworks::pluginClass);
    EXPECT_TRUE(SocialNetworks::pluginClass->valid());
    EXPECT_TRUE(SocialNetworks::jObject.valid());
    EXPECT_TRUE(Log::contains("Sharing: Haulbay\nhttps://haulbay.example.org"));
}

}  // namespace
}  // namespace hb
