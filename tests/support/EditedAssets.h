#pragma once
// A generator's refusal of a broken level description: one folder of the game's assets copied
// into a fresh temporary folder, one of its JSON files changed by a Python statement, the
// generator run on the copy, and what it said on its error stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hb::test {

class EditedAssets {
public:
    // Copies the files of `assets`/`folder` into a temporary folder named `name`.
    EditedAssets(const std::string& name, const std::string& assets, const std::string& folder)
        : dir(std::filesystem::path(::testing::TempDir()) / name) {
        namespace fs = std::filesystem;
        fs::remove_all(dir);
        fs::create_directories(dir / folder);
        for (const auto& e : fs::directory_iterator(assets + "/" + folder)) fs::copy(e.path(), dir / folder);
    }

    // Runs `statement` on `d`, the JSON of `file` (below the copy) or the part of it `part`
    // names (such as "['levels']"), and writes the file back; false when Python failed.
    bool edit(const std::string& file, const std::string& statement, const std::string& part = "") const {
        const std::string line = "python3 -c \"import json; p='" + (dir / file).string() +
                                 "'; j=json.load(open(p)); d=j" + part + "; " + statement +
                                 "; json.dump(j, open(p, 'w'))\"";
        return std::system(line.c_str()) == 0;
    }

    struct Run {
        int status = 0;  // as std::system gives it
        std::string errors;
    };
    // Runs `command` with ` --assets <the copy>` added.
    Run generate(const std::string& command) const {
        const std::string out = (dir / "out.txt").string();
        Run run;
        run.status = std::system((command + " --assets " + dir.string() + " 2>" + out).c_str());
        std::ifstream in(out);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    const std::filesystem::path dir;
};

}  // namespace hb::test
