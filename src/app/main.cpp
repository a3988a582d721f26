// haulbay: the game on the desktop, headless for tests and automation, and the scene checker.
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/Program.h"
#include "engine/ScriptCommands.h"

int main(int argc, char** argv) {
    hb::app::Options options;
    // Numbers are taken as typed and read by the program's own checks, which say what is wrong
    // with a value in words a player can act on.
    std::string level, vehicle, seconds, seed;
    CLI::App cli{"Haulbay: park trucks and buses against the clock"};
    cli.add_flag("--headless", options.headless, "run without window or sound");
    cli.add_option("--script", options.script, "play an automation script");
    cli.add_option("--prefs", options.prefs, "preference store file (\":memory:\" keeps nothing)");
    cli.add_flag("--check-scenes", options.checkScenes, "check every scene of the build list and exit");
    cli.add_option("--scene", options.scene, "open this scene of the build list first (e.g. carKit)");
    cli.add_option("--level", level, "open a vehicle level (1 to 10)");
    cli.add_option("--vehicle", vehicle, "with this vehicle (1 to 5)");
    cli.add_option("--window", options.window, "window size, WIDTHxHEIGHT");
    cli.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    cli.add_option("--vsync", options.vsync, "on or off")->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--seconds", seconds, "headless without a script: seconds to run");
    cli.add_option("--seed", seed, "seed of the random source");
    cli.add_option("--assets", options.assets, "asset folder");
    bool scriptHelp = false;
    cli.add_flag("--script-help", scriptHelp, "list the automation script's commands and checks, and exit");
    cli.add_option("--online", options.online, "headless: whether the internet is reachable (on|off)")
        ->check(CLI::IsMember({"on", "off"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);  // --help
        // One line, and the exit code of every other wrong option.
        std::cerr << e.what() << " (see --help)\n";
        return 2;
    }
    if (scriptHelp) {
        hb::engine::printScriptHelp(std::cout);
        return 0;
    }
    const std::pair<const char*, const std::string*> texts[] = {
        {"--level", &level},          {"--vehicle", &vehicle},      {"--seconds", &seconds},
        {"--seed", &seed},            {"--scene", &options.scene},  {"--script", &options.script},
        {"--assets", &options.assets}, {"--window", &options.window}};
    for (const auto& [name, text] : texts)
        if (cli.count(name) > 0) options.given[name] = *text;
    return hb::app::run(options);
}
