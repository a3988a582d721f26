// The simulated in-app store: its data file is read strictly, and a purchase is answered once,
// later, during a frame, one purchase at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/purchases/PurchaseSimulator.h"
#include "platform/Purchases.h"

namespace {

using hb::engine::purchases::PurchaseSettings;
using hb::purchases::PurchaseResult;

// One row of the table below. The name becomes the end of the test's name, so googletest needs it
// unique and made of letters, digits and underscores.
struct SettingsCase {
    const char* name;
    const char* text;
    const char* errorPart;  // empty: the text is accepted
};

class PurchaseFile : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PurchaseFile, ReadStrictlyNamingTheBadEntry) {
    const SettingsCase& c = GetParam();
    PurchaseSettings s;
    // The settings start with one product so that a refusal can be seen to leave them alone. With
    // an empty list, a parse that cleared the products before failing would look the same.
    s.products = {{"kept", "Kept", "1"}};
    std::string error;
    const bool ok = PurchaseSettings::parse(c.text, s, error);
    // The empty case needs its own branch, because find("") matches in any text and would prove
    // nothing about the error.
    if (std::string(c.errorPart).empty()) {
        EXPECT_TRUE(ok) << error;
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // a refused text changes nothing
        ASSERT_EQ(s.products.size(), 1u);
        EXPECT_EQ(s.products[0].id, "kept");
    }
}

// Positions in the expected texts count from 0, so the second product is products[1]. "{}" is
// accepted, so the top entries may be left out, while a product without its price is refused. A
// delay of 0 is accepted; -1 and 1e9 both fall outside the range.
INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseFile,
    ::testing::Values(
        SettingsCase{"Empty", "{}", ""},
        SettingsCase{"Full", R"({"available": false, "answerSeconds": 0, "result": "cancelled", "failMessage": "No",
                       "products": [{"id": "a", "title": "A", "price": "1 EUR"}]})", ""},
        SettingsCase{"NotJson", "{products", "not a JSON object"},
        SettingsCase{"UnknownEntry", R"({"answer": 1})", "answer: unknown entry"},
        SettingsCase{"NegativeDelay", R"({"answerSeconds": -1})", "answerSeconds"},
        SettingsCase{"EndlessDelay", R"({"answerSeconds": 1e9})", "answerSeconds"},
        SettingsCase{"BadResult", R"({"result": "refunded"})", "result must be"},
        SettingsCase{"NotAList", R"({"products": {"id": "a"}})", "products must be a list"},
        SettingsCase{"MissingPrice", R"({"products": [{"id": "a", "title": "A"}]})", "products[0].price is missing"},
        SettingsCase{"EmptyId", R"({"products": [{"id": "", "title": "A", "price": "1"}]})", "products[0].id"},
        SettingsCase{"UnknownField", R"({"products": [{"id": "a", "title": "A", "price": "1", "coins": 5}]})",
                     "products[0].coins"},
        SettingsCase{"TwiceListed", R"({"products": [{"id": "a", "title": "A", "price": "1"},
                                                      {"id": "a", "title": "B", "price": "2"}]})",
                     "products[1].id \"a\" is listed twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the shipped file through the same strict parser, so a misspelt entry in it fails here.
TEST(PurchaseFileOfTheGame, IsSoundAndListsTheCoinPacks) {
    std::ifstream in(std::string(HAULBAY_SOURCE_DIR) + "/assets/purchases.json");
    std::stringstream text;
    text << in.rdbuf();
    PurchaseSettings s;
    std::string error;
    ASSERT_TRUE(PurchaseSettings::parse(text.str(), s, error)) << error;
    EXPECT_FALSE(s.products.empty());
}

class PurchaseWorld : public ::testing::Test {
protected:
    hb::engine::World world;
    // Replaces the delay and the catalogue, so the tests don't depend on what the shipped file
    // lists. The result and availability keep their starting values unless a test sets them.
    PurchaseWorld() {
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
        auto& s = sim().settings();
        s.answerSeconds = 0.5f;
        s.products = {{"coins_500", "Handful", "0.99"}, {"coins_1500", "Bag", "2.49"}};
    }
    hb::engine::purchases::PurchaseSimulator& sim() {
        return world.system<hb::engine::purchases::PurchaseSimulator>();
    }
    // Adding 0.5 rounds to the nearest whole frame, since the cast alone would drop a frame when
    // the product lands just under a whole number. seconds(0.3f) runs 18 frames.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.frame(1.0f / 60.0f);
    }
};

TEST_F(PurchaseWorld, EachResultIsAnsweredOnceLaterNeverInsideTheCall) {
    // All three rounds share one world, so each must leave the store free for the next buy to
    // start.
    for (PurchaseResult result : {PurchaseResult::Purchased, PurchaseResult::Failed, PurchaseResult::Cancelled}) {
        sim().settings().result = result;
        std::vector<std::pair<PurchaseResult, std::string>> answers;
        ASSERT_TRUE(hb::purchases::buy("coins_500", [&](PurchaseResult r, const std::string& m) {
            answers.emplace_back(r, m);
        }));
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(hb::purchases::busy());
        seconds(0.3f);
        EXPECT_TRUE(answers.empty());
        // The 18 frames before and these 30 make 0.8 s, past the 0.5 s delay.
        seconds(0.5f);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, result);
        // Only a failure carries a message; the other two results come with an empty one.
        EXPECT_EQ(answers[0].second, result == PurchaseResult::Failed ? sim().settings().failMessage : "");
        EXPECT_FALSE(hb::purchases::busy());
        // Another 60 frames would expose an answer that repeats.
        seconds(1);
        EXPECT_EQ(answers.size(), 1u);
    }
    // asked() counts all three started purchases, bought() just the one that ended as Purchased.
    EXPECT_EQ(sim().asked(), 3);
    EXPECT_EQ(sim().bought(), 1);
}

TEST_F(PurchaseWorld, APurchaseThatCannotStartNeverAnswers) {
    int answers = 0;
    auto count = [&](PurchaseResult, const std::string&) { ++answers; };
    EXPECT_FALSE(hb::purchases::buy("coins_999", count));  // not in the catalogue
    ASSERT_TRUE(hb::purchases::buy("coins_500", count));
    // This id is in the catalogue, so the pending purchase is what refuses it.
    EXPECT_FALSE(hb::purchases::buy("coins_1500", count));  // one at a time
    seconds(1);
    EXPECT_EQ(answers, 1);
    sim().settings().available = false;
    EXPECT_FALSE(hb::purchases::isAvailable());
    EXPECT_FALSE(hb::purchases::buy("coins_500", count));
    seconds(1);
    EXPECT_EQ(answers, 1);
    // The three refused calls are not counted as asked.
    EXPECT_EQ(sim().asked(), 1);
}

TEST_F(PurchaseWorld, TheStoresClockIsRealTimeNotTheGames) {
    // A store's dialog answers while the game is paused behind it.
    world.clock().timeScale = 0;
    bool answered = false;
    ASSERT_TRUE(hb::purchases::buy("coins_500", [&](PurchaseResult, const std::string&) { answered = true; }));
    // These 36 frames add up to 0.6 s of real time. Counted in game time, each would add 0 and the
    // answer would never come.
    seconds(0.6f);
    EXPECT_TRUE(answered);
}

}  // namespace
