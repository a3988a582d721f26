#pragma once
// Scene files: JSON objects with their components and fields, prefabs with overrides, and the
// build list. A scene with any fault is refused with one message per fault naming the file,
// the object path and the field.
#include <string>
#include <vector>

#include "engine/World.h"

namespace hb::engine {

class SceneLoader {
public:
    struct Result {
        std::vector<GameObject*> roots;
        std::vector<std::string> errors;
        std::string sceneName;
        bool ok() const { return errors.empty(); }
    };

    // Builds the scene's objects in `world` (not yet woken). On errors the caller discards roots.
    static Result loadFile(World& world, const std::string& path);
    static Result loadText(World& world, const std::string& text, const std::string& fileForMessages);
    static std::vector<SceneEntry> readBuildList(const std::string& path, std::string& error);
    // Loads every scene of the build list into a scratch world; returns every fault found.
    static std::vector<std::string> checkAll(const std::string& assetRoot);
    // Builds a prefab file's object at run time (woken at once when active).
    static GameObject* instantiatePrefab(World& world, const std::string& prefabPath,
                                         std::vector<std::string>& errors);
};

}  // namespace hb::engine
