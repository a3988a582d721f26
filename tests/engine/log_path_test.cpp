// Where the log file goes: the XDG state folder, else the home folder's ~/.local/state, and
// never the folder the game happened to be started from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/LogSinks.h"

namespace {

namespace fs = std::filesystem;

void setOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

TEST(LogPath, FollowsTheStateHomeThenTheHomeFolder) {
    struct Case {
        std::optional<std::string> stateHome;
        std::string expected;
    };
    const Case cases[] = {
        {"/state/user", "/state/user/haulbay/haulbay.log"},
        {"/state/user/", "/state/user/haulbay/haulbay.log"},
        {std::nullopt, "/home/ayla/.local/state/haulbay/haulbay.log"},
        {"", "/home/ayla/.local/state/haulbay/haulbay.log"},
        {"relative/state", "/home/ayla/.local/state/haulbay/haulbay.log"},
    };
    const char* oldHome = std::getenv("HOME");
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    const std::optional<std::string> savedState = oldState ? std::optional<std::string>(oldState) : std::nullopt;
    setenv("HOME", "/home/ayla", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateHome.value_or("(unset)"));
        setOrUnset("XDG_STATE_HOME", c.stateHome);
        EXPECT_EQ(fs::path(hb::engine::defaultLogPath()).lexically_normal(), fs::path(c.expected).lexically_normal());
    }
    // Without HOME the account's home folder stands in; the path stays absolute.
    unsetenv("HOME");
    unsetenv("XDG_STATE_HOME");
    EXPECT_TRUE(fs::path(hb::engine::defaultLogPath()).is_absolute()) << hb::engine::defaultLogPath();
    setOrUnset("HOME", savedHome);
    setOrUnset("XDG_STATE_HOME", savedState);
}

}  // namespace
