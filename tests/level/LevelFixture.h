#pragma once
// A small world for the level run's tests: objects built in code on the shared test world
// (frames at 60 per second, a save in memory, the log captured, every switch at launch state).
#include <gtest/gtest.h>

#include <string>

#include "platform/AudioListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "support/WorldFixture.h"

namespace leveltest {

constexpr float kFrame = 1.0f / 60.0f;

class LevelFixture : public hb::test::WorldFixture {
protected:
    hb::GameObject& object(const std::string& name, bool active = true, hb::GameObject* parent = nullptr) {
        hb::GameObject& o = world.create(name, parent);
        o.setActive(active);
        return o;
    }

    // Objects made between these two wake together, with every field already set, the way a
    // scene file's objects do.
    void beginScene() { world.setLoading(true); }
    void openScene() {
        world.setLoading(false);
        for (hb::GameObject* o : world.objects())
            if (!o->parent()) world.wake(*o);
    }

    bool logged(const std::string& part) const {
        for (const auto& line : hb::Log::captured())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace leveltest
