#pragma once
// How the missions reach the level run: the level run controller (`GameManager`), level setup
// (`PlayerPositionManager`) and the vehicle switcher (`TruckSwitchManager`), each through its
// class-wide instance. A missing one is written to the log and the call does nothing; tests put
// stand-ins in their place.
#include <functional>
#include <string>

namespace hb {

class Component;
class GameObject;

namespace LevelReports {

// GameManager.instance.levelComplete() / levelFailed() / playLevelCompleteSounds(). With
// `onThis` the call goes to that level run controller instead of the class-wide one.
void levelComplete(Component* onThis = nullptr);
void levelFailed(Component* onThis = nullptr);
void playLevelCompleteSounds(Component* onThis = nullptr);

// TruckSwitchManager.instance.currentTruck, or nullptr.
GameObject* currentTruck();
// PlayerPositionManager.currentLevel (0 when level setup is not part of the build).
int currentLevel();
// PlayerPositionManager.instance.setPlayerPosition(level).
void setPlayerPosition(int level);

// Stand-ins a test installs in place of the level run; the empty ones reach the real roles.
struct StandIns {
    std::function<void()> levelComplete;
    std::function<void()> levelFailed;
    std::function<void()> playLevelCompleteSounds;
    std::function<GameObject*()> currentTruck;
    std::function<int()> currentLevel;
    std::function<void(int)> setPlayerPosition;
};
StandIns& standIns();

// Calls a described operation without argument on a component found by its type's name; false
// (and a log line naming what is missing) when the component or the operation is not there.
bool callByName(Component& target, const std::string& op);

}  // namespace LevelReports
}  // namespace hb
