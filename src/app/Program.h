#pragma once
// The program: sets up the log, the preference store and the world, then plays the game in a
// window, headless, or a script; or checks the scenes.
#include <map>
#include <string>

namespace hb::app {

struct Options {
    bool headless = false;
    std::string script;
    std::string prefs;
    bool checkScenes = false;
    std::string scene;  // a scene of the build list to open first
    int level = 0;
    int vehicle = 0;
    std::string window = "1280x720";
    bool fullscreen = false;
    std::string vsync = "on";
    float seconds = 10;
    unsigned long seed = 20261223;
    std::string assets;
    std::string online = "on";
    // The options given on the command line, as typed, by name ("--level" -> "3"): how the
    // checks tell an option left out from one given empty, and read numbers whole.
    std::map<std::string, std::string> given;
};

// Checks every value given and reads the numbers among them into `o`; false with one line
// saying what is wrong, for the player or tester who typed it.
bool checkOptions(Options& o, std::string& error);

// Exit code: 0, 1 when a check of a script or the scenes failed, 2 when an option is wrong or
// a script could not run.
int run(const Options& options);

}  // namespace hb::app
