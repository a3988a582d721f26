/*
 * Strict readers for single script words: a word counts only if all of it fits, and failure is a
 * false result, not an exception.
 */
#include "engine/Words.h"

#include <cmath>

namespace hb::engine {

// The length test keeps a lone quote mark from counting as both ends.
bool isQuoted(const std::string& w) { return w.size() >= 2 && w.front() == '"' && w.back() == '"'; }

std::string unquote(const std::string& w) { return isQuoted(w) ? w.substr(1, w.size() - 2) : w; }

bool parseScriptFloat(const std::string& word, float& out) {
    try {
        std::size_t used = 0;
        const float f = std::stof(word, &used);
        // "nan" and "inf" read as numbers, but no script means them: a wait of "inf" runs nothing.
        if (used != word.size() || !std::isfinite(f)) return false;
        out = f;
        return true;
    } catch (...) {
        return false;
    }
}

// stoi stops at the first character it cannot use, so "2.5" reads one of three characters and is
// refused; words with no number or one out of range throw and land in the catch.
bool parseScriptInt(const std::string& word, int& out) {
    try {
        std::size_t used = 0;
        const int i = std::stoi(word, &used);
        if (used != word.size()) return false;
        out = i;
        return true;
    } catch (...) {
        return false;
    }
}

bool parseScriptBool(const std::string& word, bool& out) {
    if (word == "true") out = true;
    else if (word == "false") out = false;
    else return false;
    return true;
}

// Parses into a local first, so "1.5" leaves out unchanged.
bool parseScriptUnit(const std::string& word, float& out) {
    float f = 0;
    if (!parseScriptFloat(word, f) || f < 0 || f > 1) return false;
    out = f;
    return true;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Two digits per channel: "ff8000" with count 3 gives 255, 128, 0. Channels before a bad digit are
// already written when it returns false.
bool parseHexChannels(const std::string& hex, int count, int* channels) {
    // The sign is tested first, as a negative count would turn into a huge size in the cast.
    if (count < 0 || hex.size() != static_cast<std::size_t>(2 * count)) return false;
    for (int i = 0; i < count; ++i) {
        const int hi = hexDigit(hex[static_cast<std::size_t>(2 * i)]);
        const int lo = hexDigit(hex[static_cast<std::size_t>(2 * i + 1)]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = hi * 16 + lo;
    }
    return true;
}

bool parseHexColour(const std::string& text, int rgb[3]) {
    return text.size() == 7 && text[0] == '#' && parseHexChannels(text.substr(1), 3, rgb);
}

}  // namespace hb::engine
