#pragma once
// The one home of the small readers of words: a script's words, the colours of scene files and
// of the ad networks' settings. Each reads the whole word or nothing ("3x" is not a number).
#include <initializer_list>
#include <string>
#include <type_traits>

namespace hb::engine {

// A script word in double quotes is one string; `unquote` takes the quotes off (a word without
// them stays as it is).
bool isQuoted(const std::string& word);
std::string unquote(const std::string& word);

// A script's number, the whole word or nothing ("3x" is not a number, nor are "nan" and "inf",
// nor what a float cannot hold, such as 1e39).
bool parseScriptFloat(const std::string& word, float& out);
bool parseScriptInt(const std::string& word, int& out);
// `true` or `false`.
bool parseScriptBool(const std::string& word, bool& out);
// A number from 0 to 1, such as a place on the screen from its top-left.
bool parseScriptUnit(const std::string& word, float& out);

// Hex channels: "9B30FF" gives {155, 48, 255}; `count` pairs of hex digits, nothing else.
bool parseHexChannels(const std::string& hex, int count, int* channels);
// "#rrggbb" into three channels from 0 to 255.
bool parseHexColour(const std::string& text, int rgb[3]);

// The one of `values` whose name (by `nameOf`, such as its toString) is `word`; false, with
// `out` left alone, when none is called so.
template <class T>
bool parseNamed(const std::string& word, std::initializer_list<T> values,
                std::type_identity_t<const char* (*)(T)> nameOf, T& out) {
    for (T v : values)
        if (word == nameOf(v)) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace hb::engine
