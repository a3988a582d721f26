#pragma once
// Scenes by build index or name. A load switches at the start of the next frame; a background
// load reports progress up to 0.9, holds there until activation is allowed, then switches and
// reports done.
#include <memory>
#include <string>

namespace hb {

class AsyncLoad {
public:
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    int sceneIndex = -1;
};

namespace SceneManager {

void loadScene(int buildIndex);
void loadScene(const std::string& name);
std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
// The scene loaded last.
int activeSceneIndex();
std::string activeSceneName();
int sceneCount();
std::string sceneName(int buildIndex);

}  // namespace SceneManager
}  // namespace hb
