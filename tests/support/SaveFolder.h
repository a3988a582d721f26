#pragma once
// A fresh folder in the test's temporary space that holds one save (prefs.sqlite) and the game's
// state: the real program is started on it again and again, as a player restarts the game, each
// start playing a script written beside the save. The folder goes when the test is done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"

namespace hb::test {

class SaveFolder {
public:
    explicit SaveFolder(const std::string& name) : dir(::testing::TempDir() + "/" + name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SaveFolder() { std::filesystem::remove_all(dir); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Starts the game headless on this save and plays `script` (kept as <name>.hbs).
    ProgramRun play(const std::string& name, const std::string& script) const {
        const std::string path = dir + "/" + name + ".hbs";
        std::ofstream(path) << script;
        return runCommand("HAULBAY_QUIET=1 XDG_STATE_HOME=" + dir + " " + HAULBAY_BINARY + " --headless --prefs " + dir +
                          "/prefs.sqlite --script " + path);
    }

    const std::string dir;
};

}  // namespace hb::test
