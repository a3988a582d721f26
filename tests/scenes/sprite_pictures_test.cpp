// The pictures the scenes name: every sprite that stands for a picture of the store's (an item,
// a player, a promoted game, an icon) and every picture a component swaps in has its file under
// models/icons, so no screen falls back to a drawn shape by a misspelt name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/SpritePictures.h"

namespace hb {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = std::string(HAULBAY_SOURCE_DIR) + "/assets";

bool picturedName(const std::string& sprite) {
    for (const char* start : {"item-", "player-", "promo-", "icon"})
        if (sprite.rfind(start, 0) == 0) return true;
    return false;
}

// Sprite fields, and the arrays of pictures a component shows in turn.
void collect(const nlohmann::json& j, const std::string& where, std::set<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "sprite" && value.is_string() && picturedName(value.get<std::string>()))
                out.insert({value.get<std::string>(), where});
            if ((key == "itmeIcons" || key == "AllAdsTextures") && value.is_array())
                for (const auto& name : value)
                    if (name.is_string()) out.insert({name.get<std::string>(), where + " " + key});
            collect(value, where, out);
        }
    } else if (j.is_array()) {
        for (const auto& item : j) collect(item, where, out);
    }
}

TEST(SpritePictures, EveryPictureTheScenesNameHasItsFile) {
    std::set<std::pair<std::string, std::string>> named;
    for (const auto& entry : fs::directory_iterator(kAssets + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        collect(nlohmann::json::parse(in), entry.path().filename().string(), named);
    }
    ASSERT_FALSE(named.empty());
    for (const auto& [sprite, where] : named)
        EXPECT_TRUE(fs::is_regular_file(engine::ui::SpritePictures::fileOf(kAssets, sprite)))
            << where << " names sprite \"" << sprite << "\", which has no picture";
}

TEST(SpritePictures, OnlyPlainNamesStandForFilesOfTheIconsFolder) {
    EXPECT_EQ(engine::ui::SpritePictures::fileOf("/a", "item-health"), "/a/models/icons/item-health.png");
    for (const char* bad : {"", "../scenes/build", "icons/item-health", ".hidden", "a\\b"})
        EXPECT_EQ(engine::ui::SpritePictures::fileOf("/a", bad), "") << bad;
}

}  // namespace
}  // namespace hb
