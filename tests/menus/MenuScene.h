#pragma once
// A small world for the menu tests, on the shared test world: a scene from JSON text (or a
// scene of the build list), frames at 60 a second, objects found by path whether active or
// not, and the device's network and quit switches.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <string>

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/TestWorld.h"

namespace hb::menutest {

constexpr float kFrame = 1.0f / 60.0f;

class MenuScene : public test::TestWorld {
public:

    // Builds the scene from JSON and runs its first frame; fails the test if it is refused.
    void load(const std::string& json, int buildIndex = 2, const std::string& name = "test") {
        const std::string path = ::testing::TempDir() + "/menu_scene_" + std::to_string(::getpid()) + "_" +
                                 std::to_string(counter()++) + ".json";
        std::ofstream(path) << json;
        ASSERT_TRUE(world.loadSceneFile(path, buildIndex, name)) << "scene refused, see the log";
        frames(1);
    }

    // One of the game's own scenes.
    void open(const std::string& name) {
        ASSERT_TRUE(world.loadSceneNow(world.sceneIndexOf(name))) << name;
        frames(1);
    }

    // Runs frames until the named scene is open (loading screens take a few seconds).
    bool untilScene(const std::string& name, float maxSeconds = 10) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f) && world.activeSceneName() != name; ++i) frames(1);
        return world.activeSceneName() == name;
    }

    GameObject& at(const std::string& path) {
        for (GameObject* o : world.objects())
            if (!o->destroyed() && o->path() == path) return *o;
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error("no object " + path);
    }
    bool exists(const std::string& path) {
        for (GameObject* o : world.objects())
            if (!o->destroyed() && o->path() == path) return true;
        return false;
    }
    bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    template <class T>
    T& get(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    void setOnline(bool on) {
        world.setOnline(on);
    }
    bool quitAsked() const { return world.quitRequested(); }
    static bool opened(const std::string& url) { return Log::contains("Opening URL " + url); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace hb::menutest
