#include "shared/LevelReports.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "level/GameManager.h"
#include "level/PlayerPositionManager.h"
#include "level/TruckSwitchManager.h"

namespace hb::LevelReports {

namespace {

GameManager* runController(Component* onThis) {
    // A component of another type casts to null, and the report is then dropped without a log
    // line; the class-wide instance is not tried instead.
    if (onThis) return dynamic_cast<GameManager*>(onThis);
    GameManager* gm = GameManager::instance.tryGet();
    if (!gm) Log::warning("GameManager.instance is not in the scene: the report goes nowhere");
    return gm;
}

}  // namespace

StandIns& standIns() {
    static StandIns s;
    return s;
}

bool callByName(Component& target, const std::string& op) {
    const TypeInfo* info = target.typeInfo();
    const OpInfo* found = info ? info->findOp(op) : nullptr;
    // `self` must exist as well, since it supplies the object pointer the operation is called on.
    if (!found || !info->self) {
        Log::warning(fmt::format("{} on {} has no operation {}", target.typeName(),
                                 target.gameObject().path(), op));
        return false;
    }
    found->call(info->self(&target), {});
    return true;
}

void levelComplete(Component* onThis) {
    if (auto& f = standIns().levelComplete) return f();
    if (GameManager* gm = runController(onThis)) gm->levelComplete();
}

void levelFailed(Component* onThis) {
    if (auto& f = standIns().levelFailed) return f();
    if (GameManager* gm = runController(onThis)) gm->levelFailed();
}

void playLevelCompleteSounds(Component* onThis) {
    if (auto& f = standIns().playLevelCompleteSounds) return f();
    if (GameManager* gm = runController(onThis)) gm->playLevelCompleteSounds();
}

GameObject* currentTruck() {
    if (auto& f = standIns().currentTruck) return f();
    TruckSwitchManager* switcher = TruckSwitchManager::instance.tryGet();
    if (!switcher) {
        Log::warning("TruckSwitchManager.instance is not in the scene: no current truck");
        return nullptr;
    }
    // Can be null with a switcher present too, and then nothing is logged, so callers must test
    // the result.
    return switcher->currentTruck.tryGet();
}

int currentLevel() {
    if (auto& f = standIns().currentLevel) return f();
    // A class-wide value, readable without an instance, hence no lookup or warning.
    return PlayerPositionManager::currentLevel;
}

void setPlayerPosition(int level) {
    if (auto& f = standIns().setPlayerPosition) return f(level);
    PlayerPositionManager* setup = PlayerPositionManager::instance.tryGet();
    if (!setup) {
        Log::warning("PlayerPositionManager.instance is not in the scene: the truck stays where it is");
        return;
    }
    setup->setPlayerPosition(level);
}

}  // namespace hb::LevelReports
