/*
 * Turns the JSON text of the ad settings into an AdSettings value and converts networks, kinds and
 * outcomes to and from their words. load reads the file and hands the text to parse, which walks
 * the top-level entries and passes each network's kinds to readKind. parse fills a copy and
 * assigns it at the end, so one bad entry rejects the whole text and leaves the caller's settings
 * untouched. Errors carry the dotted path of the entry, such as google.banner.fills.
 */
#include "engine/ads/AdSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Words.h"
#include "platform/Log.h"

namespace hb::engine::ads {

using json = nlohmann::json;

// parseNetwork compares against these words, so changing one changes both what is printed and what
// files and scripts must write. The "?" is reached just for a value outside the enum.
const char* toString(Network n) {
    switch (n) {
        case Network::Google: return "google";
        case Network::Facebook: return "facebook";
        case Network::Video: return "video";
    }
    return "?";
}

const char* toString(AdKind k) {
    switch (k) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

const char* toString(Outcome o) {
    switch (o) {
        case Outcome::Finished: return "finished";
        case Outcome::Skipped: return "skipped";
        case Outcome::Failed: return "failed";
    }
    return "?";
}

bool parseNetwork(const std::string& t, Network& out) {
    // A new network needs a place in this list as well as in toString. Without it the word can be
    // printed but not read back. Kinds and outcomes work the same way.
    return parseNamed(t, {Network::Google, Network::Facebook, Network::Video}, toString, out);
}

bool parseKind(const std::string& t, AdKind& out) {
    return parseNamed(t, {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}, toString, out);
}

bool parseOutcome(const std::string& t, Outcome& out) {
    return parseNamed(t, {Outcome::Finished, Outcome::Skipped, Outcome::Failed}, toString, out);
}

namespace {

bool readSeconds(const json& v, const std::string& where, float& out, std::string& error) {
    // Zero passes. The type is tested first because get<double>() throws on a value that is not a
    // number.
    if (!v.is_number() || v.get<double>() < 0) {
        error = fmt::format("{} must be a number of seconds, 0 or more, got {}", where, v.dump());
        return false;
    }
    out = v.get<float>();
    return true;
}

// Writes each setting as it is read, so a later bad key leaves `k` half changed. That does no harm
// because parse passes in its working copy. Keys that are absent keep their earlier values.
bool readKind(const json& v, const std::string& where, KindBehaviour& k, std::string& error) {
    if (!v.is_object()) {
        error = fmt::format("{} must be an object, got {}", where, v.dump());
        return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string key = it.key();
        const std::string at = where + "." + key;
        const json& x = it.value();
        if (key == "fills") {
            if (!x.is_boolean()) {
                error = fmt::format("{} must be true or false, got {}", at, x.dump());
                return false;
            }
            k.fills = x.get<bool>();
        } else if (key == "loadSeconds") {
            if (!readSeconds(x, at, k.loadSeconds, error)) return false;
        } else if (key == "failFirst") {
            // The number must be written as an integer: 2 passes, while 2.0 is stored as a
            // floating-point value and is refused.
            if (!x.is_number_integer() || x.get<int>() < 0) {
                error = fmt::format("{} must be a whole number, 0 or more, got {}", at, x.dump());
                return false;
            }
            k.failNext = x.get<int>();
        } else if (key == "error") {
            if (!x.is_string()) {
                error = fmt::format("{} must be a text, got {}", at, x.dump());
                return false;
            }
            k.error = x.get<std::string>();
        } else if (key == "result") {
            // The string test has to stay first, since get<std::string>() throws on other types
            // and this parser reports errors by return value.
            if (!x.is_string() || !parseOutcome(x.get<std::string>(), k.result)) {
                error = fmt::format("{} must be \"finished\", \"skipped\" or \"failed\", got {}", at, x.dump());
                return false;
            }
        } else {
            // Unknown keys are errors, so a misspelt setting is reported instead of quietly
            // leaving the default in force.
            error = fmt::format("{}: unknown setting (fills, loadSeconds, failFirst, error, result)", at);
            return false;
        }
    }
    return true;
}

}  // namespace

bool AdSettings::parse(const std::string& text, AdSettings& out, std::string& error) {
    // The last argument turns exceptions off, so broken or empty text comes back as a discarded
    // value and is caught by the next check.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Starts from what the caller passed in, so entries missing from the text keep those values.
    AdSettings s = out;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it.key();
        const json& v = it.value();
        Network net{};
        if (key == "autoCloseSeconds") {
            if (!readSeconds(v, key, s.autoCloseSeconds, error)) return false;
        } else if (key == "rewardSeconds") {
            if (!readSeconds(v, key, s.rewardSeconds, error)) return false;
        } else if (parseNetwork(key, net)) {
            if (!v.is_object()) {
                error = fmt::format("{} must be an object, got {}", key, v.dump());
                return false;
            }
            for (auto k = v.begin(); k != v.end(); ++k) {
                const std::string at = key + "." + k.key();
                AdKind kind{};
                if (parseKind(k.key(), kind)) {
                    // Refused here because readKind does not know the network and would accept the
                    // entry.
                    if (net == Network::Video && kind == AdKind::Banner) {
                        error = at + ": the video network shows no banners";
                        return false;
                    }
                    if (!readKind(k.value(), at, s.of(net, kind), error)) return false;
                } else if (net == Network::Video && k.key() == "supported") {
                    if (!k.value().is_boolean()) {
                        error = fmt::format("{} must be true or false, got {}", at, k.value().dump());
                        return false;
                    }
                    s.videoSupported = k.value().get<bool>();
                } else if (net == Network::Video && k.key() == "placements") {
                    if (!k.value().is_object()) {
                        error = fmt::format("{} must map placement names to \"interstitial\" or \"rewarded\"", at);
                        return false;
                    }
                    // A given map replaces the defaults and is not merged with them: {"bonus":
                    // "rewarded"} leaves that one placement and drops "video" and "rewardedVideo".
                    // An empty object leaves none.
                    s.videoPlacements.clear();
                    for (auto p = k.value().begin(); p != k.value().end(); ++p) {
                        AdKind pk{};
                        if (!p.value().is_string() || !parseKind(p.value().get<std::string>(), pk) ||
                            pk == AdKind::Banner) {
                            error = fmt::format("{}.{} must be \"interstitial\" or \"rewarded\", got {}", at,
                                                p.key(), p.value().dump());
                            return false;
                        }
                        s.videoPlacements[p.key()] = pk;
                    }
                } else {
                    error = fmt::format("{}: unknown entry (banner, interstitial, rewarded{})", at,
                                        net == Network::Video ? ", supported, placements" : "");
                    return false;
                }
            }
        } else {
            error = fmt::format("{}: unknown entry (google, facebook, video, autoCloseSeconds, rewardSeconds)", key);
            return false;
        }
    }
    out = s;
    return true;
}

AdSettings AdSettings::load(const std::string& path) {
    AdSettings s;
    std::error_code ec;
    // Passing `ec` keeps exists() from throwing. A path that cannot be checked returns false and
    // is treated as missing, which is a warning and not an error.
    if (!std::filesystem::exists(path, ec)) {
        Log::warning(fmt::format("[ads] {} not found: every network fills with its defaults", path));
        return s;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // No reset is needed after a failure, because parse has not touched `s`. A file that exists
    // but cannot be opened gives empty text and is reported here as well.
    if (!parse(text.str(), s, error))
        Log::error(fmt::format("[ads] {}: {}; every network fills with its defaults", path, error));
    return s;
}

}  // namespace hb::engine::ads
