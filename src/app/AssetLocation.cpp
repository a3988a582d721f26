/*
 * Finds the asset folder and returns either its root or an error, leaving the other empty.
 * locateAssets gathers the inputs from the running process and findAssets decides from those
 * alone. A folder named by option or environment settles the search: if it fails the test, no
 * other place is tried.
 */
#include "app/AssetLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#ifndef HAULBAY_DATA_FROM_BIN
#define HAULBAY_DATA_FROM_BIN "../share/haulbay"
#endif

namespace hb::app {

namespace fs = std::filesystem;

namespace {

bool holdsAssets(const fs::path& dir) {
    // With an error code, a folder that cannot be read counts as holding no assets instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes" / "build.json", ec);
}

AssetLocation named(const std::string& dir, const char* how) {
    if (holdsAssets(dir)) return {dir, {}};
    return {{}, fmt::format("{} {}: not a Haulbay asset folder (no scenes/build.json there)", how, dir)};
}

}  // namespace

AssetLocation findAssets(const AssetSearch& s) {
    if (!s.option.empty()) return named(s.option, "--assets");
    if (!s.environment.empty()) return named(s.environment, "HAULBAY_ASSETS");
    if (s.programDir.empty())
        return {{}, "Cannot tell where the haulbay program lies, so its assets cannot be found: "
                    "name them with --assets DIR or HAULBAY_ASSETS"};
    const fs::path program(s.programDir);
    // A program in /usr/bin gives /usr/share/haulbay. An absolute HAULBAY_DATA_FROM_BIN replaces
    // the program folder altogether, as path joining does.
    const fs::path installed = (program / HAULBAY_DATA_FROM_BIN).lexically_normal();
    const fs::path buildTree = (program / "assets").lexically_normal();
    for (const fs::path& dir : {installed, buildTree})
        if (holdsAssets(dir)) return {dir.string(), {}};
    return {{}, fmt::format("The game's assets are missing: looked in {} and {}; name them with "
                            "--assets DIR or HAULBAY_ASSETS",
                            installed.string(), buildTree.string())};
}

AssetLocation locateAssets(const std::string& option) {
    AssetSearch s;
    s.option = option;
    // A variable that is set but empty counts as unset, because findAssets tests for empty text.
    if (const char* env = std::getenv("HAULBAY_ASSETS")) s.environment = env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) s.programDir = self.parent_path().string();
    return findAssets(s);
}

}  // namespace hb::app
