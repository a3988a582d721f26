// Automation for the made-up ad networks:
//   ads fill NETWORK KIND on|off          whether loads fill ("all" for every network or kind)
//   ads delay NETWORK KIND SECONDS        how long a load takes, in unscaled seconds
//   ads fail NETWORK KIND COUNT           the next COUNT loads fail
//   ads result NETWORK KIND finished|skipped|failed   how shown videos end
//   ads supported on|off                  whether the video network runs on this device
//   ads interactive on|off                full-screen ads wait for their close button
//   ads close                             presses close on every full-screen ad
//   ads click                             presses the top-most ad on screen
//   ads activity-destroyed                Facebook's screen goes away under its ads
//   ads clock YYYY-MM-DD [HH:MM[:SS]]     fixes the local date and time; `ads clock system`
//   ads reload                            reads assets/ads.json again
//   expect ad NETWORK KIND shown|hidden   whether such an ad is on screen
//   expect adcount NETWORK KIND loads|failed|shows|closes N
//   expect consent VALUE                  the consent handed to the video network ("none": none)
#include <charconv>
#include <cstdio>

#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/ads/AdSimulator.h"
#include "platform/ads/LocalClock.h"

namespace hb::engine::ads {

namespace {

// Runs `f` for every network and kind the two words name.
template <class F>
bool eachTarget(const std::string& netWord, const std::string& kindWord, std::string& error, F&& f) {
    // Both words are resolved before `f` runs, so a bad kind after a good network changes nothing.
    // "all all" makes nine calls, one for each of the three kinds on each of the three networks,
    // including the video network's banner slot.
    std::vector<Network> nets;
    std::vector<AdKind> kinds;
    Network n{};
    AdKind k{};
    if (netWord == "all") nets = {Network::Google, Network::Facebook, Network::Video};
    else if (parseNetwork(netWord, n)) nets = {n};
    else {
        error = fmt::format("unknown ad network \"{}\" (google, facebook, video or all)", netWord);
        return false;
    }
    if (kindWord == "all") kinds = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};
    else if (parseKind(kindWord, k)) kinds = {k};
    else {
        error = fmt::format("unknown ad kind \"{}\" (banner, interstitial, rewarded or all)", kindWord);
        return false;
    }
    for (Network net : nets)
        for (AdKind kind : kinds) f(net, kind);
    return true;
}

// Leaves `out` alone and returns false for other words, so the caller can answer with its own
// usage line. The match is case-sensitive: "On" is refused.
bool onOff(const std::string& w, bool& out) {
    if (w == "on" || w == "true") out = true;
    else if (w == "off" || w == "false") out = false;
    else return false;
    return true;
}

// Expects a[0] to be the word "clock", a[1] the date and a[2], if given, the time. Without a time
// the clock is set to midnight, from the zeros below. `t` is written once everything has passed.
bool parseClock(const std::vector<std::string>& a, LocalClock::DateTime& t) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches text after the day: "2024-05-01" fills three fields and passes, while
    // "2024-05-01x" fills four and is refused.
    if (std::sscanf(unquote(a[1]).c_str(), "%d-%d-%d%c", &y, &mo, &d, &tail) != 3) return false;
    if (a.size() == 3) {
        const int got = std::sscanf(unquote(a[2]).c_str(), "%d:%d:%d%c", &h, &mi, &s, &tail);
        // "14:30" fills two fields and leaves the seconds at 0, "14:30:05" fills three, and
        // "14:30:05x" fills four and is refused.
        if (got != 2 && got != 3) return false;
        if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    }
    // The scan accepts any whole numbers, so a date such as 2023-02-30 gets this far and needs a
    // calendar check before it can be fixed.
    if (!LocalClock::isValidDate(y, mo, d)) return false;
    t = {y, mo, d, h, mi, s};
    return true;
}

// Each branch asks for its word and an exact number of words, so a known command with a missing or
// extra word falls through to the usage text at the end. New values are parsed before eachTarget
// runs, so a bad value leaves the settings as they were.
CommandResult adsCommand(ScriptContext& ctx, const std::vector<std::string>& a) {
    AdSimulator& sim = ctx.world.system<AdSimulator>();
    if (a.empty())
        return CommandResult::error(
            "ads what? (fill, delay, fail, result, supported, interactive, close, click, clock ...)");
    const std::string& what = a[0];
    std::string error;
    if (what == "fill" && a.size() == 4) {
        bool on = false;
        if (!onOff(a[3], on)) return CommandResult::error("ads fill NETWORK KIND on|off");
        if (!eachTarget(a[1], a[2], error, [&](Network n, AdKind k) { sim.settings().of(n, k).fills = on; }))
            return CommandResult::error(error);
        return CommandResult::done();
    }
    if (what == "delay" && a.size() == 4) {
        float seconds = -1;
        // Zero is allowed and means a load with no set delay. A negative number gets the same
        // message as text that is not a number.
        if (!parseScriptFloat(a[3], seconds) || seconds < 0)
            return CommandResult::error(fmt::format("ads delay: \"{}\" is not a number of seconds", a[3]));
        if (!eachTarget(a[1], a[2], error, [&](Network n, AdKind k) { sim.settings().of(n, k).loadSeconds = seconds; }))
            return CommandResult::error(error);
        return CommandResult::done();
    }
    if (what == "fail" && a.size() == 4) {
        int count = -1;
        if (!parseScriptInt(a[3], count) || count < 0)
            return CommandResult::error(fmt::format("ads fail: \"{}\" is not a count of loads", a[3]));
        // The count replaces what was left of an earlier one and is not added to it: after "fail
        // ... 3" and then "fail ... 1", one load fails. A count of 0 cancels failures still to
        // come.
        if (!eachTarget(a[1], a[2], error, [&](Network n, AdKind k) { sim.settings().of(n, k).failNext = count; }))
            return CommandResult::error(error);
        return CommandResult::done();
    }
    if (what == "result" && a.size() == 4) {
        Outcome o{};
        if (!parseOutcome(a[3], o)) return CommandResult::error("ads result NETWORK KIND finished|skipped|failed");
        if (!eachTarget(a[1], a[2], error, [&](Network n, AdKind k) { sim.settings().of(n, k).result = o; }))
            return CommandResult::error(error);
        return CommandResult::done();
    }
    if (what == "supported" && a.size() == 2) {
        bool on = false;
        if (!onOff(a[1], on)) return CommandResult::error("ads supported on|off");
        sim.settings().videoSupported = on;
        return CommandResult::done();
    }
    if (what == "interactive" && a.size() == 2) {
        bool on = false;
        if (!onOff(a[1], on)) return CommandResult::error("ads interactive on|off");
        sim.setInteractive(on);
        return CommandResult::done();
    }
    if (what == "close" && a.size() == 1) {
        for (const auto& v : sim.overlays())
            if (v.anchor == hb::ads::Anchor::FullScreen) sim.close(v.id);
        return CommandResult::done();
    }
    if (what == "click" && a.size() == 1) {
        auto shown = sim.overlays();
        // This is a failed step and not a usage error, since the command itself was well formed.
        // The check also guards back(), which must not be called on an empty list.
        if (shown.empty()) return CommandResult::failed("ads click: no ad is on screen");
        sim.click(shown.back().id);
        return CommandResult::done();
    }
    if (what == "activity-destroyed" && a.size() == 1) {
        sim.destroyActivities();
        return CommandResult::done();
    }
    // Must come before the date form, which also accepts two words and would reject "system" as a
    // bad date.
    if (what == "clock" && a.size() == 2 && a[1] == "system") {
        LocalClock::clearFixed();
        return CommandResult::done();
    }
    if (what == "clock" && (a.size() == 2 || a.size() == 3)) {
        LocalClock::DateTime t;
        if (!parseClock(a, t))
            return CommandResult::error("ads clock YYYY-MM-DD [HH:MM[:SS]] (a real date) or ads clock system");
        LocalClock::setFixed(t);
        return CommandResult::done();
    }
    if (what == "reload" && a.size() == 1) {
        sim.reloadSettings();
        return CommandResult::done();
    }
    return CommandResult::error(
        fmt::format("ads {}: unknown or incomplete (fill, delay, fail, result NETWORK KIND VALUE; "
                    "supported|interactive on|off; close; click; activity-destroyed; clock DATE [TIME]; reload)",
                    what));
}

CommandResult expectAd(ScriptContext& ctx, const std::vector<std::string>& a) {
    // The three words are read without a size check, so this relies on the count of 3 given at
    // registration. The same holds for the other expectations and their counts.
    Network n{};
    AdKind k{};
    if (!parseNetwork(a[0], n) || !parseKind(a[1], k) || (a[2] != "shown" && a[2] != "hidden"))
        return CommandResult::error("expect ad google|facebook|video banner|interstitial|rewarded shown|hidden");
    AdSimulator& sim = ctx.world.system<AdSimulator>();
    // The overlays are compared with capitalised names, so the lower-case words from
    // toString(Network) cannot be used here.
    const char* net = n == Network::Google ? "Google" : n == Network::Facebook ? "Facebook" : "Video";
    bool shown = false;
    // One match is enough, and the other overlays do not matter: a Google banner under a Facebook
    // interstitial still counts as shown. The simulator's kinds are a separate enum from AdKind,
    // so they are paired by hand.
    for (const auto& v : sim.overlays()) {
        const bool kindMatches = (k == AdKind::Banner && v.kind == hb::ads::OverlayKind::Banner) ||
                                 (k == AdKind::Interstitial && v.kind == hb::ads::OverlayKind::Interstitial) ||
                                 (k == AdKind::Rewarded && v.kind == hb::ads::OverlayKind::RewardedVideo);
        if (v.network == net && kindMatches) shown = true;
    }
    const bool want = a[2] == "shown";
    return CommandResult::check(
        shown == want, fmt::format("{} {} is {} on screen, expected {}", a[0], a[1], shown ? "shown" : "not", a[2]));
}

CommandResult expectCount(ScriptContext& ctx, const std::vector<std::string>& a) {
    Network n{};
    AdKind k{};
    int want = 0;
    // A count that is not a whole number is a usage error, as is an unknown counter name further
    // down. Neither is reported as a failed expectation.
    if (!parseNetwork(a[0], n) || !parseKind(a[1], k) || !parseScriptInt(a[3], want))
        return CommandResult::error("expect adcount NETWORK KIND loads|failed|shows|closes N");
    const AdCounts& c = ctx.world.system<AdSimulator>().counts(n, k);
    int got = 0;
    if (a[2] == "loads") got = c.loads;
    else if (a[2] == "failed") got = c.failedLoads;
    else if (a[2] == "shows") got = c.shows;
    else if (a[2] == "closes") got = c.closes;
    else
        return CommandResult::error("expect adcount NETWORK KIND loads|failed|shows|closes N");
    // The match is exact, so one load too many fails the check just as one too few does.
    return CommandResult::check(got == want, fmt::format("{} {} {}: {}, expected {}", a[0], a[1], a[2], got, want));
}

CommandResult expectConsent(ScriptContext& ctx, const std::vector<std::string>& a) {
    const std::string got = ctx.world.system<AdSimulator>().metaData("gdpr", "consent");
    // Quotes are taken off before the comparison, so none and "none" in quotes both mean that no
    // consent was handed over.
    const std::string want = unquote(a[0]) == "none" ? "" : unquote(a[0]);
    return CommandResult::check(
        got == want, fmt::format("consent handed to the video network is \"{}\", expected \"{}\"", got, want));
}

// These constants exist for their initialisers, which register the commands during static
// initialisation. The numbers are the word counts the handlers rely on: raise them together with
// any new a[...] index. `ads` takes one word or more because its branches check the count
// themselves.
[[maybe_unused]] const bool kAds =
    registerScriptCommand({"ads", "ads fill|delay|fail|result NETWORK KIND VALUE | ads clock DATE | ads close | ...",
                           "controls the simulated ad networks", 1, kAnyCount, adsCommand});
[[maybe_unused]] const bool kExpectAd = registerScriptExpectation(
    {"ad", "expect ad NETWORK KIND shown|hidden", "whether such an ad is on screen", 3, expectAd});
[[maybe_unused]] const bool kExpectCount = registerScriptExpectation(
    {"adcount", "expect adcount NETWORK KIND loads|failed|shows|closes N", "the ad network's counts", 4, expectCount});
[[maybe_unused]] const bool kExpectConsent = registerScriptExpectation(
    {"consent", "expect consent VALUE", "the consent handed to the video network (\"none\": none)", 1, expectConsent});

}  // namespace
}  // namespace hb::engine::ads
