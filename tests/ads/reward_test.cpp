// Rewarded videos: the reward handler clears the pending reward flags and resumes time, a
// skipped or failed video only resumes time, and a Facebook video pays nothing.
#include "AdsWorld.h"

#include "platform/Prefs.h"
#include "platform/Time.h"

namespace adtest {
namespace {

// Stored values of the four pending rewards, each kept in Prefs under the member's own name. A
// value of exactly 1 means pending; other values are left alone.
struct Flags {
    int Gernades, Health, Coins, SpinTurns;
};

// The flags before and after a video watched to its end. grenadeLine tells whether the grenade
// message must be logged; it is expected just where Gernades starts at 1.
struct RewardCase {
    const char* name;
    Flags before, after;
    bool grenadeLine;
};

class Rewards : public AdsWorld, public ::testing::WithParamInterface<RewardCase> {
protected:
    // Stores the flags together with three fixed balances, which expectFlags later compares to
    // show that a reward did not touch them.
    void setFlags(const Flags& f) {
        hb::Prefs::setInt("Gernades", f.Gernades);
        hb::Prefs::setInt("Health", f.Health);
        hb::Prefs::setInt("Coins", f.Coins);
        hb::Prefs::setInt("SpinTurns", f.SpinTurns);
        hb::Prefs::setInt("PLAYER_CASH", 700);
        hb::Prefs::setFloat("TotalScore", 50);
        hb::Prefs::setInt("HealthBoxes", 3);
    }
    // Relies on setFlags having run earlier in the same test, because the balances are checked
    // against the values written there.
    void expectFlags(const Flags& f) {
        EXPECT_EQ(hb::Prefs::getInt("Gernades"), f.Gernades);
        EXPECT_EQ(hb::Prefs::getInt("Health"), f.Health);
        EXPECT_EQ(hb::Prefs::getInt("Coins"), f.Coins);
        EXPECT_EQ(hb::Prefs::getInt("SpinTurns"), f.SpinTurns);
        // no balance changes
        EXPECT_EQ(hb::Prefs::getInt("PLAYER_CASH"), 700);
        EXPECT_EQ(hb::Prefs::getFloat("TotalScore"), 50.0f);
        EXPECT_EQ(hb::Prefs::getInt("HealthBoxes"), 3);
    }
};

TEST_P(Rewards, AGoogleVideoWatchedThroughClearsTheFlagsThatAreSet) {
    const RewardCase& c = GetParam();
    hb::AdManager& m = startManager();
    seconds(0.3f);
    setFlags(c.before);
    // Time is stopped before the show, as otherwise the scale of 1 checked at the end would prove
    // nothing.
    hb::Time::setTimeScale(0);
    ASSERT_TRUE(m.ShowAdmobRewardedVideo());
    // Just past the two seconds after which a headless ad closes, counted in unscaled time.
    seconds(2.1f);
    expectFlags(c.after);
    // Compares both ways: the line must be present with a pending grenade reward and absent
    // without one.
    EXPECT_EQ(logged("Code in  Grenades"), c.grenadeLine);
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);  // closing resumes time in every case
}

TEST_P(Rewards, AVideoNetworkVideoWatchedThroughClearsTheFlagsThatAreSet) {
    const RewardCase& c = GetParam();
    hb::AdManager& m = startManager();
    // The video network does not start with the manager, so it is started here and then given time
    // to load.
    m.initializeReelAds();
    seconds(0.3f);
    setFlags(c.before);
    hb::Time::setTimeScale(0);
    ASSERT_TRUE(m.ShowReelRewardedVideo("rewardedVideo"));
    seconds(2.1f);
    expectFlags(c.after);
    EXPECT_TRUE(logged("Ad Finished. Rewarding player..."));
    // Time resumes only where a flag was cleared.
    const bool anyFlag = c.before.Gernades == 1 || c.before.Health == 1 || c.before.Coins == 1 || c.before.SpinTurns == 1;
    // OnlyOneCounts starts as 2, 0, 5, 1: SpinTurns is cleared, so time runs again. NoneSet clears
    // nothing and the scale stays 0, unlike after a Google video, where the close itself resumes
    // time.
    EXPECT_EQ(hb::Time::timeScale(), anyFlag ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Flags, Rewards,
                         ::testing::Values(RewardCase{"CoinsAndSpinTurns", {0, 0, 1, 1}, {0, 0, 0, 0}, false},
                                           RewardCase{"Grenades", {1, 0, 0, 0}, {0, 0, 0, 0}, true},
                                           RewardCase{"AllFour", {1, 1, 1, 1}, {0, 0, 0, 0}, true},
                                           RewardCase{"OnlyOneCounts", {2, 0, 5, 1}, {2, 0, 5, 0}, false},
                                           RewardCase{"NoneSet", {0, 0, 0, 0}, {0, 0, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// result is the spelling used in settings and scripts, and line is the message the manager logs
// for it. coinsAfter is 0 when the pending flag was cleared and 1 when nothing was paid.
struct ResultCase {
    const char* name;
    const char* result;
    const char* line;
    int coinsAfter;
};

class VideoResults : public AdsWorld, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(VideoResults, EveryResultResumesTimeAndOnlyAFinishedOnePays) {
    const ResultCase& c = GetParam();
    hb::engine::ads::Outcome o{};
    ASSERT_TRUE(hb::engine::ads::parseOutcome(c.result, o));
    // Chosen before the manager starts, so it is in place before any video loads.
    sim().settings().of(Network::Video, AdKind::Rewarded).result = o;
    hb::AdManager& m = startManager();
    m.initializeReelAds();
    seconds(0.3f);
    // The finished case needs a pending flag, since clearing one is what resumes time there.
    // Skipped and failed videos resume it with the flag left at 1.
    hb::Prefs::setInt("Coins", 1);
    hb::Time::setTimeScale(0);
    ASSERT_TRUE(m.ShowReelRewardedVideo("rewardedVideo"));
    seconds(2.1f);
    EXPECT_TRUE(logged(c.line));
    EXPECT_EQ(hb::Prefs::getInt("Coins"), c.coinsAfter);
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Video, VideoResults,
    ::testing::Values(ResultCase{"Finished", "finished", "Ad Finished. Rewarding player...", 0},
                      ResultCase{"Skipped", "skipped", "Ad skipped. Son, I am dissapointed in you", 1},
                      ResultCase{"Failed", "failed", "I swear this has never happened to me before", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, ClosingAGoogleVideoEarlyPaysNothingButResumesAndReloads) {
    hb::AdManager& m = startManager();
    // Keeps the video open until its close button is pressed; headless it would count as watched
    // to the end.
    sim().setInteractive(true);
    seconds(0.3f);
    hb::Prefs::setInt("Coins", 1);
    hb::Time::setTimeScale(0);
    ASSERT_TRUE(m.ShowAdmobRewardedVideo());
    seconds(1);
    for (const auto& v : sim().overlays())
        if (v.kind == hb::ads::OverlayKind::RewardedVideo) {
            // One second in, about four are left of a five-second countdown. The tolerance allows
            // for time passing in whole frames.
            EXPECT_NEAR(v.countdown, 4.0f, 0.05f);
            hb::ads::pressClose(v.id);
        }
    frames(1);
    EXPECT_EQ(hb::Prefs::getInt("Coins"), 1);
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    // One load from start-up and one for the video that replaces the closed one.
    EXPECT_EQ(counts(Network::Google, AdKind::Rewarded).loads, 2);
}

TEST_F(AdsWorld, AFacebookVideoPaysNothingAndLeavesTimeAsItIs) {
    hb::AdManager& m = startManager();
    // Facebook's loads go out two seconds after start, which leaves half a second for the answer.
    seconds(2.5f);
    ASSERT_TRUE(m.isLoadedRewarded);
    hb::Prefs::setInt("Coins", 1);
    hb::Time::setTimeScale(0);
    EXPECT_TRUE(m.ShowFbRewardedVideo());
    EXPECT_FALSE(m.isLoadedRewarded);
    seconds(2.1f);
    EXPECT_TRUE(logged("Rewarded video ad validated by server"));
    EXPECT_TRUE(logged("Rewarded video ad did close."));
    EXPECT_TRUE(m.didCloseRewarded);
    EXPECT_EQ(hb::Prefs::getInt("Coins"), 1);
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    EXPECT_TRUE(m.ShowFbRewardedVideo());  // not loaded again, still answers shown
    // Neither the close nor the second show asked for another load.
    EXPECT_EQ(counts(Network::Facebook, AdKind::Rewarded).loads, 1);
}

TEST_F(AdsWorld, RewardedReadyFromEitherNetwork) {
    // Takes Google out, so only the video network can make a reward ready. The waits add up to 0.6
    // seconds, which is before Facebook's loads begin.
    sim().settings().of(Network::Google, AdKind::Rewarded).fills = false;
    hb::AdManager& m = startManager();
    seconds(0.3f);
    EXPECT_FALSE(m.IsRewardedReady());
    m.initializeReelAds();
    seconds(0.3f);
    EXPECT_TRUE(m.IsRewardedReady());
}

}  // namespace
}  // namespace adtest
