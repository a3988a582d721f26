#pragma once
// The program: sets up the log, the preference store and the world, then plays the game in a
// window, headless, or a script; or checks the scenes.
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
};

int run(const Options& options);

}  // namespace hb::app
