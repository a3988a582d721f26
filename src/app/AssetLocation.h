#pragma once
// Where the game's assets (scenes, level data, sound recipes, ad settings) are found. In order:
// the folder given with --assets, the folder in HAULBAY_ASSETS, the installed data folder beside
// the program's own bin folder (share/haulbay), and last the build tree's link to the source
// assets next to the program. A folder counts when it holds scenes/build.json. An installed game
// never falls back to the source folder: without its data it says where it looked.
#include <string>

namespace hb::app {

struct AssetSearch {
    std::string option;       // --assets, empty when not given
    std::string environment;  // HAULBAY_ASSETS, empty when unset
    std::string programDir;   // folder of the running program, empty when unknown
};

struct AssetLocation {
    std::string root;   // the asset folder; empty when none was found
    std::string error;  // when none was found: what is wrong and where the program looked
};

AssetLocation findAssets(const AssetSearch& search);

// The search as the running program makes it: --assets, HAULBAY_ASSETS and /proc/self/exe.
AssetLocation locateAssets(const std::string& option);

}  // namespace hb::app
