#pragma once
// A world on the ad tests' own scenes and network settings (tests/ads/assets): scene 0 holds
// the ad manager, loads answer after 0.1 s of unscaled time, full-screen ads close after 2 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "engine/World.h"
#include "engine/ads/AdSimulator.h"
#include "shared/Links.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ads/LocalClock.h"

namespace adtest {

using hb::engine::ads::AdKind;
using hb::engine::ads::Network;

class AdsWorld : public ::testing::Test {
protected:
    hb::engine::World world;

    AdsWorld() {
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/tests/ads/assets");
        hb::LocalClock::clearFixed();
        hb::Log::clearCaptured();
    }
    // Later tests reach the game's own ad manager, not a stand-in.
    ~AdsWorld() override {
        hb::LocalClock::clearFixed();
        hb::resetLinks();
    }

    hb::engine::ads::AdSimulator& sim() { return world.system<hb::engine::ads::AdSimulator>(); }
    hb::engine::ads::AdCounts& counts(Network n, AdKind k) { return sim().counts(n, k); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }

    // Scene 0 with its manager, started and with its first ads loaded.
    hb::AdManager& startManager() {
        EXPECT_TRUE(world.loadSceneNow(0));
        frames(1);
        hb::AdManager* m = hb::AdManager::_instance.tryGet();
        EXPECT_NE(m, nullptr);
        return *m;
    }

    static bool logged(const std::string& line) { return hb::Log::contains(line); }
    static int timesLogged(const std::string& line) {
        const auto& l = hb::Log::captured();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }
    // The captured lines that are one of `wanted`, in order.
    static std::vector<std::string> linesAmong(const std::vector<std::string>& wanted) {
        std::vector<std::string> out;
        for (const auto& line : hb::Log::captured())
            if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) out.push_back(line);
        return out;
    }
};

}  // namespace adtest
