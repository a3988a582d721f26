// Scenes: the build list, switches asked for by index or name (at once, at the next frame, or
// in the background), and building a scene file beside the old one before the swap.
#include "engine/World.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/SceneLoader.h"
#include "platform/Log.h"

namespace hb::engine {

void World::setAssetRoot(std::string root) {
    assetRoot_ = std::move(root);
    // The list belongs to the old root, so the next buildList() call reads it again.
    buildListLoaded_ = false;
}

const std::vector<SceneEntry>& World::buildList() {
    if (!buildListLoaded_) {
        // Set before the read, so a missing or broken list is reported once and not read again on
        // every call. Changing the asset root allows another try.
        buildListLoaded_ = true;
        buildList_.clear();
        std::string error;
        buildList_ = SceneLoader::readBuildList(sceneFolder() + "/build.json", error);
        if (!error.empty()) Log::error(error);
    }
    return buildList_;
}

// The first entry wins when two share a name. The -1 for an unknown name is refused by the range
// checks of the request and load methods.
int World::sceneIndexOf(const std::string& name) {
    const auto& list = buildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::requestScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList().size()) {
        Log::error(fmt::format("Scene {} is not in the build list ({} scenes)", buildIndex,
                               buildList().size()));
        return;
    }
    // Nothing is loaded here: the index waits until switchScene takes it. A second request before
    // then replaces the first.
    pendingScene_ = buildIndex;
}

std::shared_ptr<AsyncLoad> World::requestSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    op->sceneIndex = buildIndex;
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList().size()) {
        Log::error(fmt::format("Scene {} is not in the build list ({} scenes)", buildIndex,
                               buildList().size()));
        // The caller still gets an object to look at, but it never joins asyncLoads_, so
        // advanceAsyncLoads does not move it on.
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void World::advanceAsyncLoads() {
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        AsyncLoad& op = **it;
        // Tested before progress grows, so reaching 0.9 and activating take separate calls. From
        // 0, three calls give 0.3, 0.6 and 0.9, and the fourth activates if that is allowed. If
        // several loads activate in one call, the last one sets the pending scene.
        if (op.progress >= 0.9f && op.allowSceneActivation) {
            pendingScene_ = op.sceneIndex;
            op.progress = 1.0f;
            op.isDone = true;
            it = asyncLoads_.erase(it);
            continue;
        }
        // The data arrives over a few frames, then the load holds until activation.
        if (op.progress < 0.9f) op.progress = std::min(0.9f, op.progress + 0.3f);
        // Repeated float additions can end a hair below 0.9f, which would fail the >= test above,
        // so a near value is snapped to it.
        if (op.progress > 0.9f - 1e-4f) op.progress = 0.9f;
        ++it;
    }
}

void World::removeSceneObjects() {
    // The roots are gathered first so that removal does not disturb the walk over objects_, and
    // the shared pointers keep them alive meanwhile. Children are left out because they go with
    // their root's tree, which also means a persistent root keeps its children.
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->parent() && !o->persistent) roots.push_back(o);
    for (auto& r : roots) removeObjectTree(*r);
    stopRoutinesOfDestroyed();
    compactObjects();
}

void World::switchScene() {
    const int index = pendingScene_;
    // Cleared before the load, so a scene requested while this one is opening stays pending
    // instead of being wiped.
    pendingScene_ = -1;
    loadSceneNow(index);
}

bool World::loadSceneNow(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size()) {
        Log::error(fmt::format("Scene {} is not in the build list ({} scenes)", buildIndex, list.size()));
        return false;
    }
    return loadSceneFile(sceneFolder() + "/" + list[static_cast<std::size_t>(buildIndex)].file, buildIndex,
                         list[static_cast<std::size_t>(buildIndex)].name);
}

bool World::loadSceneFile(const std::string& path, int buildIndex, const std::string& name) {
    // Build the new scene beside the old one first: a broken file leaves the old scene running.
    setLoading(true);
    SceneLoader::Result result = SceneLoader::loadFile(*this, path);
    setLoading(false);
    if (!result.ok()) {
        for (auto& e : result.errors) Log::error(e);
        discard(result.roots);
        return false;
    }
    // Systems hear of the switch once the new scene has been built without errors, while the old
    // objects still exist. A failed load never gets this far.
    eachSystem([](WorldSystem& sys) { sys.beforeSceneSwitch(); });
    // Keep the new roots out of the sweep of the old scene.
    for (GameObject* r : result.roots) r->persistent = true;
    removeSceneObjects();
    // The flag was borrowed for the sweep. Left on, it would carry these roots through the next
    // scene switch too.
    for (GameObject* r : result.roots) r->persistent = false;
    activeIndex_ = buildIndex;
    activeName_ = name.empty() ? result.sceneName : name;
    Log::info(fmt::format("Scene \"{}\" opened", activeName_));
    for (GameObject* r : result.roots) {
        // Waking an earlier root can run code that destroys a later one, so each is checked when
        // its turn comes. A root that is switched off is left unwoken.
        if (r->destroyed()) continue;
        if (r->activeSelf()) {
            markActiveTree(*r);
            wakeTree(*r);
        }
    }
    eachSystem([](WorldSystem& sys) { sys.afterSceneLoaded(); });
    return true;
}

}  // namespace hb::engine
