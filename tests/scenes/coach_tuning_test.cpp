// The five coaches' tuning as the level descriptions give it: a longer coach is heavier for its
// power and its brakes, so it pulls away and stops more slowly than a shorter one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

TEST(CoachTuning, LongerCoachesAccelerateAndBrakeMoreHeavily) {
    std::ifstream in(std::string(HAULBAY_SOURCE_DIR) + "/assets/levels/vehicles.json");
    ASSERT_TRUE(in) << "assets/levels/vehicles.json";
    const auto fleet = nlohmann::json::parse(in).at("vehicles");
    ASSERT_EQ(fleet.size(), 5u);
    auto per = [](const nlohmann::json& v, const char* key) {
        return v.at(key).get<double>() / v.at("mass").get<double>();
    };
    for (std::size_t i = 1; i < fleet.size(); ++i) {
        const auto& shorter = fleet[i - 1];
        const auto& longer = fleet[i];
        const std::string pair =
            shorter.at("name").get<std::string>() + " and " + longer.at("name").get<std::string>();
        ASSERT_GT(longer.at("length").get<double>(), shorter.at("length").get<double>()) << pair;
        EXPECT_LT(per(longer, "power"), per(shorter, "power")) << pair;
        EXPECT_LT(per(longer, "brakeTorque"), per(shorter, "brakeTorque")) << pair;
    }
}

}  // namespace
