// The game's scene calls go to the current world (engine/WorldScenes.cpp).
#include "platform/SceneManager.h"

#include <fmt/format.h>

#include "engine/World.h"
#include "platform/Log.h"

namespace hb {

namespace {
// Looked up anew on each call, so nothing here holds on to a world that has been replaced.
engine::World& world() { return engine::World::current(); }

// Returns the negative result after logging it, so each caller decides what an unknown name leads
// to.
int indexOrLog(const std::string& name) {
    const int i = world().sceneIndexOf(name);
    if (i < 0) Log::error(fmt::format("No scene named \"{}\" in the build list", name));
    return i;
}
}  // namespace

void SceneManager::loadScene(int buildIndex) { world().requestScene(buildIndex); }
void SceneManager::loadScene(const std::string& name) {
    const int i = indexOrLog(name);
    // An unknown name is logged and requests nothing, so the running scene stays.
    if (i >= 0) world().requestScene(i);
}
std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    return world().requestSceneAsync(buildIndex);
}
std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    // Unlike loadScene, this passes the index on even when it is negative, so the caller's handle
    // comes from the world either way.
    return world().requestSceneAsync(indexOrLog(name));
}
int SceneManager::activeSceneIndex() { return world().activeSceneIndex(); }
std::string SceneManager::activeSceneName() { return world().activeSceneName(); }
int SceneManager::sceneCount() { return static_cast<int>(world().buildList().size()); }
std::string SceneManager::sceneName(int buildIndex) {
    const auto& list = world().buildList();
    // The negative test comes first, before the cast to unsigned; an index outside the list gives
    // an empty name.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size()) return "";
    return list[static_cast<std::size_t>(buildIndex)].name;
}

}  // namespace hb
