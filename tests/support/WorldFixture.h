#pragma once
// The shared world of the unit tests: a test fixture standing on TestWorld (fixed frame step,
// a save in memory, an optional scene, no drawing unless asked). A fixture needing more derives
// from it and passes its options: `KitScene() : WorldFixture({.scene = "carKit"}) {}`.
#include <gtest/gtest.h>

#include <utility>

#include "support/TestWorld.h"

namespace hb::test {

class WorldFixture : public ::testing::Test, public TestWorld {
protected:
    WorldFixture() = default;
    explicit WorldFixture(Options options) : TestWorld(std::move(options)) {}
};

}  // namespace hb::test
