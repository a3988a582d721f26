#pragma once
// The game's log: standard error, a file in the user's state folder and, for tests, a capture.
#include <string>
#include <vector>

#include <fmt/format.h>

namespace hb::Log {

void info(const std::string& line);
void warning(const std::string& line);
void error(const std::string& line);

template <class... A>
void infof(fmt::format_string<A...> f, A&&... a) {
    info(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void errorf(fmt::format_string<A...> f, A&&... a) {
    error(fmt::format(f, std::forward<A>(a)...));
}

// Lines written since the last clear, in order (the text only, without level).
const std::vector<std::string>& captured();
void clearCaptured();
bool contains(const std::string& line);

}  // namespace hb::Log
