// The readers of script words and hex colours: a whole word or nothing, so a typo in a script
// or a data file is refused rather than read as half a value.
#include <gtest/gtest.h>

#include "engine/Words.h"
#include "engine/ads/AdSettings.h"
#include "engine/purchases/PurchaseSimulator.h"

namespace hb::engine {
namespace {

TEST(Words, NumbersAreWholeWordsOnly) {
    struct Case {
        const char* word;
        bool isFloat;
        bool isInt;
    };
    for (const Case& c : {Case{"3", true, true}, Case{"-2.5", true, false}, Case{"1e3", true, false},
                          Case{"3x", false, false}, Case{"", false, false}, Case{"nan", false, false},
                          Case{"inf", false, false}, Case{"1e39", false, false},
                          Case{"99999999999", true, false}, Case{"0.5.", false, false}}) {
        float f = -7;
        int i = -7;
        EXPECT_EQ(parseScriptFloat(c.word, f), c.isFloat) << c.word;
        EXPECT_EQ(parseScriptInt(c.word, i), c.isInt) << c.word;
        if (!c.isInt) EXPECT_EQ(i, -7) << c.word << ": a refused word leaves the number alone";
    }
}

TEST(Words, UnitsAndTruthValues) {
    float u = 0;
    EXPECT_TRUE(parseScriptUnit("0", u));
    EXPECT_TRUE(parseScriptUnit("1", u));
    EXPECT_FALSE(parseScriptUnit("1.01", u));
    EXPECT_FALSE(parseScriptUnit("-0.1", u));
    bool b = false;
    EXPECT_TRUE(parseScriptBool("true", b) && b);
    EXPECT_TRUE(parseScriptBool("false", b) && !b);
    EXPECT_FALSE(parseScriptBool("yes", b));
}

TEST(Words, QuotesComeOffOnlyAsAPair) {
    EXPECT_EQ(unquote("\"a b\""), "a b");
    EXPECT_EQ(unquote("\"\""), "");
    EXPECT_EQ(unquote("\"open"), "\"open");
    EXPECT_EQ(unquote("plain"), "plain");
    EXPECT_FALSE(isQuoted("\""));
}

TEST(Words, HexColours) {
    int rgb[3] = {};
    EXPECT_TRUE(parseHexColour("#9B30ff", rgb));
    EXPECT_EQ(rgb[0], 155);
    EXPECT_EQ(rgb[1], 48);
    EXPECT_EQ(rgb[2], 255);
    for (const char* bad : {"9B30FF", "#9B30F", "#9B30FFF", "#GG0000", "# 10000", "#-10000", "#+10000"})
        EXPECT_FALSE(parseHexColour(bad, rgb)) << bad;
    int rgba[4] = {};
    EXPECT_TRUE(parseHexChannels("000000FF", 4, rgba));
    EXPECT_EQ(rgba[3], 255);
    EXPECT_FALSE(parseHexChannels("000000F", 4, rgba));
}

// The ad networks' settings and the store's simulated answers name their values in words: each
// value reads back from its own name, and a word that names none (a wrong case, a blank) is
// refused with the value left alone.
TEST(Words, NamedValuesReadBackFromTheirNames) {
    using namespace ads;
    using purchases::PurchaseResult;
    auto roundTrip = [](auto value, auto parse) {
        decltype(value) back{};
        return parse(toString(value), back) && back == value;
    };
    for (Network n : {Network::Google, Network::Facebook, Network::Video})
        EXPECT_TRUE(roundTrip(n, parseNetwork)) << toString(n);
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
        EXPECT_TRUE(roundTrip(k, parseKind)) << toString(k);
    for (Outcome o : {Outcome::Finished, Outcome::Skipped, Outcome::Failed})
        EXPECT_TRUE(roundTrip(o, parseOutcome)) << toString(o);
    for (PurchaseResult r : {PurchaseResult::Purchased, PurchaseResult::Failed, PurchaseResult::Cancelled}) {
        PurchaseResult back{};
        EXPECT_TRUE(purchases::parseResult(purchases::toString(r), back) && back == r) << purchases::toString(r);
    }

    Network n = Network::Video;
    for (const char* bad : {"Google", "", "google ", "?"}) {
        EXPECT_FALSE(parseNetwork(bad, n)) << bad;
        EXPECT_EQ(n, Network::Video) << bad;
    }
    PurchaseResult r = PurchaseResult::Cancelled;
    EXPECT_FALSE(purchases::parseResult("purchase", r));
    EXPECT_EQ(r, PurchaseResult::Cancelled);
}

}  // namespace
}  // namespace hb::engine
