// Where the program looks for its assets: the command line, then HAULBAY_ASSETS, then the
// installed share/haulbay beside its bin folder, then the build tree's link beside the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetLocation.h"

namespace {

namespace fs = std::filesystem;

// A scratch machine: an installed tree (prefix/bin and prefix/share/haulbay), a build tree
// (build/haulbay with build/assets), two loose asset folders and one folder that holds none.
class AssetLocationTest : public ::testing::Test {
protected:
    fs::path root = fs::path(::testing::TempDir()) / ("asset_location_" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(root);
        for (const char* dir : {"prefix/share/haulbay", "build/assets", "mine", "theirs"}) assetsAt(dir);
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "empty/scenes");
    }
    void TearDown() override { fs::remove_all(root); }

    void assetsAt(const std::string& dir) {
        fs::create_directories(root / dir / "scenes");
        std::ofstream(root / dir / "scenes/build.json") << R"({"scenes": []})";
    }
    std::string at(const std::string& dir) const { return (root / dir).string(); }
};

struct SearchCase {
    const char* name;
    const char* option;       // folder under the scratch root, "" for none
    const char* environment;  // likewise
    const char* programDir;   // likewise
    const char* found;        // folder expected, "" when the search must fail
    const char* mustSay;      // part of the message when it fails
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class AssetSearchCases : public AssetLocationTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(AssetSearchCases, FindsTheFirstFolderThatHoldsAssetsOrSaysWhereItLooked) {
    const SearchCase& c = GetParam();
    hb::app::AssetSearch search;
    if (*c.option) search.option = at(c.option);
    if (*c.environment) search.environment = at(c.environment);
    if (*c.programDir) search.programDir = at(c.programDir);

    const hb::app::AssetLocation found = hb::app::findAssets(search);
    if (*c.found) {
        EXPECT_EQ(fs::path(found.root), fs::path(at(c.found))) << found.error;
        EXPECT_EQ(found.error, "");
    } else {
        EXPECT_EQ(found.root, "");
        EXPECT_NE(found.error.find(c.mustSay), std::string::npos) << found.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, AssetSearchCases,
    ::testing::Values(
        SearchCase{"installedBesideBin", "", "", "prefix/bin", "prefix/share/haulbay", ""},
        SearchCase{"buildTreeLink", "", "", "build", "build/assets", ""},
        SearchCase{"environmentBeatsInstalled", "", "theirs", "prefix/bin", "theirs", ""},
        SearchCase{"optionBeatsEnvironment", "mine", "theirs", "prefix/bin", "mine", ""},
        SearchCase{"optionWithoutAssets", "empty", "theirs", "prefix/bin", "", "--assets "},
        SearchCase{"environmentWithoutAssets", "", "empty", "prefix/bin", "", "HAULBAY_ASSETS "},
        SearchCase{"missingOptionFolder", "nowhere", "", "prefix/bin", "", "no scenes/build.json there"},
        // An installed program whose data is gone says so; it does not reach for a source folder.
        SearchCase{"nothingBesideTheProgram", "", "", "empty", "", "The game's assets are missing: looked in "},
        SearchCase{"programFolderUnknown", "", "", "", "", "name them with --assets DIR or HAULBAY_ASSETS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetLocationTest, AnInstalledTreeWithItsBuildLinkPrefersTheInstalledData) {
    fs::create_directories(root / "prefix/bin/assets/scenes");
    std::ofstream(root / "prefix/bin/assets/scenes/build.json") << "{}";
    const auto found = hb::app::findAssets({"", "", at("prefix/bin")});
    EXPECT_EQ(fs::path(found.root), fs::path(at("prefix/share/haulbay")));
}

TEST_F(AssetLocationTest, TheMessageNamesBothFoldersLookedAt) {
    const auto found = hb::app::findAssets({"", "", at("empty")});
    EXPECT_NE(found.error.find((root / "share/haulbay").string()), std::string::npos) << found.error;
    EXPECT_NE(found.error.find((root / "empty/assets").string()), std::string::npos) << found.error;
}

}  // namespace
