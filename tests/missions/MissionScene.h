#pragma once
// Small level scenes for the missions, built in code on the real physics: vehicles as gliding
// boxes, bays and points as trigger volumes, and a stand-in level run that counts what the
// missions report.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shared/LevelReports.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestWorld.h"

namespace hb::test {

constexpr float kFrame = 1.0f / 60.0f;

// A world of its own with the stand-in level run installed; the next world starts without it.
struct MissionWorld : TestWorld {
    int completions = 0;
    int failures = 0;
    int completeSounds = 0;
    int placedAt = -1;
    int level = 0;
    GameObject* truck = nullptr;

    MissionWorld() {
        auto& s = LevelReports::standIns();
        // As the level run does: a finished level stops the game's time.
        s.levelComplete = [this] {
            ++completions;
            Time::setTimeScale(0);
        };
        s.levelFailed = [this] {
            ++failures;
            Time::setTimeScale(0);
        };
        s.playLevelCompleteSounds = [this] { ++completeSounds; };
        s.currentTruck = [this] { return truck; };
        s.currentLevel = [this] { return level; };
        s.setPlayerPosition = [this](int n) { placedAt = n; };
    }

    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs frames until `done` holds; false if it still does not after `seconds`.
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world.frame(kFrame);
        }
        return done();
    }
    int logCount(const std::string& line) const {
        int n = 0;
        for (auto& l : Log::captured()) n += l == line;
        return n;
    }
};

inline GameObject& object(const std::string& name, GameObject* parent = nullptr, Vec3 at = {0, 0, 0}) {
    GameObject& o = createObject(name);
    if (parent) o.transform.setParent(&parent->transform, false);
    o.transform.localPosition = at;
    return o;
}

inline BoxCollider& trigger(GameObject& o, Vec3 size) {
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return c;
}

// A vehicle without wheels that glides where it is pushed: speed comes from its body.
inline VehicleController& glidingVehicle(const std::string& name, Vec3 at, float yaw = 0,
                                         Vec3 size = {2, 2, 6}) {
    GameObject& o = createObject(name);
    o.tag = "Player";
    o.transform.setPosition(at);
    o.transform.setEulerAngles({0, yaw, 0});
    o.addComponent<BoxCollider>().size = size;
    auto& rb = o.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.mass = 1000;
    return o.addComponent<VehicleController>();
}

}  // namespace hb::test
