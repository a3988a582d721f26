#pragma once
// How the made-up ad networks behave, from assets/ads.json: per network and ad kind whether a
// load fills, how long it takes, how many of the next loads fail on purpose, and how a shown
// video ends. Automation changes these while a script runs (AdCommands.cpp).
#include <array>
#include <map>
#include <string>

namespace hb::engine::ads {

enum class Network { Google = 0, Facebook = 1, Video = 2 };
enum class AdKind { Banner = 0, Interstitial = 1, Rewarded = 2 };
// How a shown video ends: watched through, closed early, or broken while showing.
enum class Outcome { Finished, Skipped, Failed };

struct KindBehaviour {
    bool fills = true;
    float loadSeconds = 0.5f;  // unscaled seconds from the load call to its answer
    int failNext = 0;          // this many of the next loads fail, whatever `fills` says
    std::string error = "No fill";
    Outcome result = Outcome::Finished;
};

struct AdSettings {
    std::array<std::array<KindBehaviour, 3>, 3> kinds{};
    bool videoSupported = true;
    // Without a player at the screen, a full-screen ad closes itself after this long.
    float autoCloseSeconds = 2.0f;
    // A rewarded video pays when it has played this long (the countdown on screen).
    float rewardSeconds = 5.0f;
    // The video network's placements and what each one shows.
    std::map<std::string, AdKind> videoPlacements{{"video", AdKind::Interstitial},
                                                  {"rewardedVideo", AdKind::Rewarded}};

    KindBehaviour& of(Network n, AdKind k) { return kinds[static_cast<int>(n)][static_cast<int>(k)]; }
    const KindBehaviour& of(Network n, AdKind k) const {
        return kinds[static_cast<int>(n)][static_cast<int>(k)];
    }

    // Reads the settings text over the defaults; false with `error` naming the bad entry.
    static bool parse(const std::string& text, AdSettings& out, std::string& error);
    // Reads the file; a missing or broken file is reported in the log and leaves the defaults.
    static AdSettings load(const std::string& path);
};

const char* toString(Network n);
const char* toString(AdKind k);
const char* toString(Outcome o);
bool parseNetwork(const std::string& text, Network& out);
bool parseKind(const std::string& text, AdKind& out);
bool parseOutcome(const std::string& text, Outcome& out);

}  // namespace hb::engine::ads
