#pragma once
// A small world for the level run's tests: objects built in code, frames at 60 per second,
// the log captured and the sound switches back at launch state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/World.h"
#include "platform/AudioListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "shared/Links.h"

namespace leveltest {

constexpr float kFrame = 1.0f / 60.0f;

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hb::Log::clearCaptured();
        hb::AudioListener::volume = 1;
        hb::resetLinks();
    }
    void TearDown() override { hb::resetLinks(); }

    void frames(int n) {
        for (int k = 0; k < n; ++k) world().frame(kFrame);
    }
    // Runs the frames that cover `seconds` of unscaled time.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    hb::GameObject& object(const std::string& name, bool active = true, hb::GameObject* parent = nullptr) {
        hb::GameObject& o = world().create(name, parent);
        o.setActive(active);
        return o;
    }

    // Objects made between these two wake together, with every field already set, the way a
    // scene file's objects do.
    void beginScene() { world().setLoading(true); }
    void openScene() {
        world().setLoading(false);
        for (hb::GameObject* o : world().objects())
            if (!o->parent()) world().wake(*o);
    }

    bool logged(const std::string& part) const {
        for (const auto& line : hb::Log::captured())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Starts over from launch state: a new world with an empty preference store.
    void relaunch() {
        world_.reset();
        world_ = std::make_unique<hb::engine::World>();
        SetUp();
    }
    hb::engine::World& world() { return *world_; }

private:
    std::unique_ptr<hb::engine::World> world_ = std::make_unique<hb::engine::World>();
};

}  // namespace leveltest
