// Display-point sequences: the networks asked in turn, the first request skipped, EMPTY turns
// counting as shown, and the fail-over network tried once when the chosen one has nothing.
#include "AdsWorld.h"

namespace adtest {
namespace {

using hb::AdNetwork;

// One row of the table. The three fill flags decide which networks have an ad to offer, `calls` is
// how often the display point is opened, and the last three numbers are the ads that must really
// have been shown, fail-over ads included.
struct SequenceCase {
    const char* name;
    std::vector<AdNetwork> networks;
    AdNetwork failOver;
    bool skipFirst;
    bool googleFills, facebookFills, videoSupported;
    int calls;
    // The number in front of a network is the count after its turn was taken, not the index it was
    // picked from. With two networks, picking index 0 logs "1" and picking index 1 wraps round to
    // "0".
    std::vector<std::string> trail;  // the count and network lines, in order
    int googleShows, facebookShows, videoShows;
};

// Filter for the captured log, so that other lines stay out of the comparison. A network added to
// a case has to be added here too, or its turns will be missing from the trail.
const std::vector<std::string> kTrailWords = {"0", "1", "2", "EMPTY", "ADMOBINTERSTITIAL", "FACEBOOKINTERSTITIAL",
                                              "REELADS", "FACEBOOKREWARDEDVIDEO"};

class Sequences : public AdsWorld, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(Sequences, AskTheNetworksInTurn) {
    const SequenceCase& c = GetParam();
    // The fill settings go in before the manager starts, so that the very first ad requests
    // already meet them.
    sim().settings().of(Network::Google, AdKind::Interstitial).fills = c.googleFills;
    sim().settings().of(Network::Facebook, AdKind::Interstitial).fills = c.facebookFills;
    // One flag governs both Facebook kinds, which lets the rewarded video case miss in the same
    // way as the interstitial ones.
    sim().settings().of(Network::Facebook, AdKind::Rewarded).fills = c.facebookFills;
    sim().settings().videoSupported = c.videoSupported;
    hb::AdManager& m = startManager();
    hb::AdSequence s;
    s.adSequence = hb::Array<AdNetwork>(c.networks);
    s.failOver = c.failOver;
    s.skipFirst = c.skipFirst;
    // The manager's own list is replaced by this single sequence, which is why the loop below
    // opens number 0.
    m.adSequences = hb::Array<hb::AdSequence>({s});
    // Every network has its first ad loaded before the display point is opened.
    m.initAdNetwork(AdNetwork::ADMOBINTERSTITIAL);
    m.initAdNetwork(AdNetwork::REELADS);
    seconds(2.5f);
    // Start-up has written its own lines by now. Dropping them makes the trail begin with the
    // first ShowSequence call.
    hb::Log::clearCaptured();

    for (int i = 0; i < c.calls; ++i) {
        m.ShowSequence(0);
        seconds(5.5f);  // the shown ad closes and its network loads the next one
    }
    // The trail names the network whose turn it was, never the fail-over. In
    // FailOverWhenTheChosenOneMisses it lists the Google network twice while two videos are shown,
    // so the show counts below are what prove the fail-over ran.
    EXPECT_EQ(linesAmong(kTrailWords), c.trail);
    EXPECT_EQ(counts(Network::Google, AdKind::Interstitial).shows, c.googleShows);
    EXPECT_EQ(counts(Network::Facebook, AdKind::Interstitial).shows +
                  counts(Network::Facebook, AdKind::Rewarded).shows,
              c.facebookShows);
    EXPECT_EQ(counts(Network::Video, AdKind::Interstitial).shows, c.videoShows);
}

// EmptyTurnsCountAsShown combines two rules. Over four calls the turns go EMPTY, Google, EMPTY,
// Google, and Google has no ad. The two EMPTY turns show nothing and do not fail over, while the
// two Google misses each fall to Facebook, hence 0, 2, 0. The single-network cases log "0"
// throughout, because one turn already wraps the count.
INSTANTIATE_TEST_SUITE_P(
    DisplayPoint, Sequences,
    ::testing::Values(
        SequenceCase{"FirstRequestSkippedThenCycles",
                     {AdNetwork::ADMOBINTERSTITIAL, AdNetwork::FACEBOOKINTERSTITIAL}, AdNetwork::EMPTY, true,
                     true, true, true, 4,
                     {"1", "ADMOBINTERSTITIAL", "0", "FACEBOOKINTERSTITIAL", "1", "ADMOBINTERSTITIAL"}, 2, 1, 0},
        SequenceCase{"EmptyTurnsCountAsShown",
                     {AdNetwork::EMPTY, AdNetwork::ADMOBINTERSTITIAL}, AdNetwork::FACEBOOKINTERSTITIAL, false,
                     false, true, true, 4,
                     {"1", "EMPTY", "0", "ADMOBINTERSTITIAL", "1", "EMPTY", "0", "ADMOBINTERSTITIAL"}, 0, 2, 0},
        SequenceCase{"FailOverWhenTheChosenOneMisses",
                     {AdNetwork::ADMOBINTERSTITIAL}, AdNetwork::REELADS, false, false, true, true, 2,
                     {"0", "ADMOBINTERSTITIAL", "0", "ADMOBINTERSTITIAL"}, 0, 0, 2},
        SequenceCase{"NoFailOverWhenTheChosenOneShows",
                     {AdNetwork::ADMOBINTERSTITIAL}, AdNetwork::REELADS, false, true, true, true, 2,
                     {"0", "ADMOBINTERSTITIAL", "0", "ADMOBINTERSTITIAL"}, 2, 0, 0},
        SequenceCase{"FailOverEqualToTheMissingNetworkTriesNothingMore",
                     {AdNetwork::FACEBOOKINTERSTITIAL}, AdNetwork::FACEBOOKINTERSTITIAL, false, true, false, true,
                     2, {"0", "FACEBOOKINTERSTITIAL", "0", "FACEBOOKINTERSTITIAL"}, 0, 0, 0},
        SequenceCase{"UnsupportedVideoNetworkMissesToo",
                     {AdNetwork::REELADS}, AdNetwork::FACEBOOKINTERSTITIAL, false, true, true, false, 1,
                     {"0", "REELADS"}, 0, 1, 0},
        SequenceCase{"MissingFacebookVideoNeverFailsOver",
                     {AdNetwork::FACEBOOKREWARDEDVIDEO}, AdNetwork::ADMOBINTERSTITIAL, false, true, false, true, 2,
                     {"0", "FACEBOOKREWARDEDVIDEO", "0", "FACEBOOKREWARDEDVIDEO"}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, SequenceNumbersOutsideTheListDoNothing) {
    hb::AdManager& m = startManager();
    ASSERT_EQ(m.adSequences.length(), 6);
    // A valid call first, so that the current number and the count hold known values that a stray
    // call would disturb.
    m.ShowSequence(2);
    const int count = m.adSequences[2].count;
    hb::Log::clearCaptured();
    // With six sequences the valid numbers are 0 to 5, so 6 is the first one past the end, -1 lies
    // below the start and 100 is far outside.
    for (int n : {6, -1, 100}) m.ShowSequence(n);
    frames(2);
    EXPECT_EQ(m.currentSeqNum, 2);
    EXPECT_EQ(m.adSequences[2].count, count);
    EXPECT_TRUE(linesAmong(kTrailWords).empty());
}

TEST_F(AdsWorld, EachSequenceSkipsItsOwnFirstRequestOnly) {
    hb::AdManager& m = startManager();
    m.adSequences[1].skipFirst = true;
    m.adSequences[2].skipFirst = true;
    hb::Log::clearCaptured();
    m.ShowSequence(1);  // skipped
    m.ShowSequence(2);  // skipped: the mark is per sequence
    EXPECT_TRUE(linesAmong(kTrailWords).empty());
    // The second request for sequence 1 takes its first real turn. The count of 1 shows that the
    // skipped request did not use up a place in the list.
    m.ShowSequence(1);
    EXPECT_EQ(linesAmong(kTrailWords), (std::vector<std::string>{"1", "REELADS"}));
    EXPECT_EQ(m.currentSeqNum, 1);
}

TEST_F(AdsWorld, SequenceWithoutNetworksOnlyRecordsItsNumber) {
    hb::AdManager& m = startManager();
    // With no networks there is no turn to take and no length to wrap the count by. The number is
    // still recorded, but the count has to stay at 0.
    m.adSequences[4].adSequence.clear();
    m.ShowSequence(4);
    EXPECT_EQ(m.currentSeqNum, 4);
    EXPECT_EQ(m.adSequences[4].count, 0);
}

TEST_F(AdsWorld, CountSetOutsideTheListInTheSceneStartsOver) {
    hb::AdManager& m = startManager();
    m.adSequences[1].count = 7;  // a scene typo; the sequence has two networks
    hb::Log::clearCaptured();
    m.ShowSequence(1);
    // Starting over differs from wrapping. 7 modulo 2 would pick index 1 and log "0", whereas "1"
    // means that index 0 was picked, just as for a fresh sequence.
    EXPECT_EQ(linesAmong(kTrailWords), (std::vector<std::string>{"1", "REELADS"}));
}

}  // namespace
}  // namespace adtest
