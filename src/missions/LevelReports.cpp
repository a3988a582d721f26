/*
 * Reaches the game manager, truck switcher and player placement by type and member name through
 * the registry, so their headers are not needed here. Functions with a hook in standIns try it
 * first and return its result; otherwise instanceOf finds the class's static instance and callOp
 * or a field read does the work. A lookup that fails ends in a warning, a null or a zero.
 */
#include "missions/LevelReports.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb::LevelReports {

namespace {

// Pairs an object with the type record needed to use it; a null self means that the lookup failed.
struct Instance {
    const TypeInfo* type = nullptr;
    void* self = nullptr;
};

// The class-wide `instance` of a scene role known only by name.
Instance instanceOf(const char* typeName) {
    const TypeInfo* info = Registry::find(std::string(typeName));
    if (!info) return {};
    const StaticInfo* st = info->findStatic("instance");
    // An incomplete registration gives an empty Instance, which callers recognise by its null
    // self.
    if (!st || !st->type || !st->type->read) return {};
    Lifetime* target = st->type->read(st->address);
    if (!target || !info->self) return {};
    // The type's own self conversion supplies the address that its operations and fields work on,
    // in place of the Lifetime pointer.
    return {info, info->self(target)};
}

bool callOp(const Instance& in, const char* typeName, const char* op, const OpArg& arg = {}) {
    if (!in.self) {
        Log::warning(fmt::format("{}.instance is not in the scene: {} was not called", typeName, op));
        return false;
    }
    const OpInfo* info = in.type->findOp(op);
    if (!info) {
        Log::warning(fmt::format("{} has no operation {}", typeName, op));
        return false;
    }
    info->call(in.self, arg);
    return true;
}

// A component passed in takes the call even if it is not the static instance; the instance is
// looked up only when onThis is null.
void gameManagerCall(Component* onThis, const char* op) {
    if (onThis) {
        callByName(*onThis, op);
        return;
    }
    callOp(instanceOf("GameManager"), "GameManager", op);
}

}  // namespace

// Built on the first call and shared by all callers, so a hook set here stays in force until it is
// changed.
StandIns& standIns() {
    static StandIns s;
    return s;
}

bool callByName(Component& target, const std::string& op) {
    const TypeInfo* info = target.typeInfo();
    const OpInfo* found = info ? info->findOp(op) : nullptr;
    if (!found || !info->self) {
        Log::warning(fmt::format("{} on {} has no operation {}", target.typeName(),
                                 target.gameObject().path(), op));
        return false;
    }
    found->call(info->self(&target), {});
    return true;
}

void levelComplete(Component* onThis) {
    // A set hook replaces the call entirely, and onThis is then ignored.
    if (auto& f = standIns().levelComplete) return f();
    gameManagerCall(onThis, "levelComplete");
}

void levelFailed(Component* onThis) {
    if (auto& f = standIns().levelFailed) return f();
    gameManagerCall(onThis, "levelFailed");
}

void playLevelCompleteSounds(Component* onThis) {
    if (auto& f = standIns().playLevelCompleteSounds) return f();
    gameManagerCall(onThis, "playLevelCompleteSounds");
}

// Returns the first live match on an active object, or null. The type is compared by name because
// its class is not known here.
Component* findGameManager() {
    for (GameObject* o : allObjects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (!c->state().destroyed && c->typeName() == "GameManager") return c.get();
    }
    return nullptr;
}

GameObject* currentTruck() {
    if (auto& f = standIns().currentTruck) return f();
    const Instance in = instanceOf("TruckSwitchManager");
    if (!in.self) {
        Log::warning("TruckSwitchManager.instance is not in the scene: no current truck");
        return nullptr;
    }
    const FieldInfo* field = in.type->findField("currentTruck");
    // The kind is checked before the cast, since a void pointer carries no type and the wrong one
    // would be read as a Ref.
    if (!field || field->type->kind != FieldKind::ObjectRef) return nullptr;
    return static_cast<Ref<GameObject>*>(field->address(in.self))->tryGet();
}

int currentLevel() {
    if (auto& f = standIns().currentLevel) return f();
    const TypeInfo* info = Registry::find(std::string("PlayerPositionManager"));
    const StaticInfo* st = info ? info->findStatic("currentLevel") : nullptr;
    // A missing or non-integer static reads as level 0.
    if (!st || st->type->kind != FieldKind::Int) return 0;
    return *static_cast<int*>(st->address);
}

void setPlayerPosition(int level) {
    if (auto& f = standIns().setPlayerPosition) return f(level);
    callOp(instanceOf("PlayerPositionManager"), "PlayerPositionManager", "setPlayerPosition", level);
}

}  // namespace hb::LevelReports
