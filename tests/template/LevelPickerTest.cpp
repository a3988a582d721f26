// One scene holds the ten template levels: the level picker hands the saved level number to the
// level setup before it wakes, and keeps the scene's own number when the saved one names no
// template level.
#include <gtest/gtest.h>

#include "level/LevelFixture.h"
#include "level/playerPositionHoldar.h"
#include "missions/TemplateLevelPicker.h"
#include "platform/Prefs.h"

using namespace hb;

namespace {

struct PickCase {
    int saved;     // "LevelNumber"
    int expected;  // PlayerCurrentPosIndex the setup wakes with
    bool told;     // a log line says the saved number names no level
};

class LevelPicker : public leveltest::LevelFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(LevelPicker, TheSetupWakesWithTheSavedLevel) {
    const PickCase& c = GetParam();
    hb::Prefs::setInt("LevelNumber", c.saved);
    beginScene();
    hb::GameObject& setupObject = object("PlayerPositions", false);
    auto& setup = setupObject.addComponent<playerPositionHoldar>();
    setup.PlayerCurrentPosIndex = 1;
    // The level's spawn point and content, one per level number.
    for (int n = 1; n <= 10; ++n) {
        hb::GameObject& spawn = object("Spawn" + std::to_string(n));
        spawn.transform.setPosition({static_cast<float>(n), 1, 0});
        setup.PlayerPositions.push_back(&spawn);
        setup.LevelScontent.push_back(&object("Level" + std::to_string(n), false));
    }
    hb::GameObject& player = object("Soldier");
    setup.Players = hb::Array<hb::Ref<hb::GameObject>>({&player, &object("Spare", false)});
    setup.ActiveTruck = &player;
    object("LevelPicker").addComponent<hb::TemplateLevelPicker>().LevelSetup = &setup;
    openScene();
    frames(1);
    EXPECT_TRUE(setupObject.activeSelf());
    EXPECT_FLOAT_EQ(player.transform.position().x, static_cast<float>(c.expected));
    EXPECT_TRUE(setup.LevelScontent[c.expected - 1]->activeSelf());
    for (int n = 1; n <= 10; ++n)
        if (n != c.expected) EXPECT_FALSE(setup.LevelScontent[n - 1]->activeSelf()) << "level " << n;
    EXPECT_EQ(logged("names no template level"), c.told);
}

INSTANTIATE_TEST_SUITE_P(TemplateLevels, LevelPicker,
                         ::testing::Values(PickCase{4, 4, false}, PickCase{10, 10, false}, PickCase{1, 1, false},
                                           PickCase{0, 1, true}, PickCase{11, 1, true}, PickCase{-3, 1, true}));

TEST(LevelPickerWiring, WithoutALevelSetupItSaysSo) {
    hb::engine::World world;
    hb::Log::clearCaptured();
    world.create("LevelPicker").addComponent<hb::TemplateLevelPicker>();
    world.frame(1.0f / 60);
    bool told = false;
    for (const auto& line : hb::Log::captured()) told = told || line.find("LevelSetup is not set") != std::string::npos;
    EXPECT_TRUE(told);
}

}  // namespace
