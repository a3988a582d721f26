#pragma once
// How automation names things. A TARGET is an object path ("/Canvas/PausePanel"), a reference
// field of a component ("GameManager.pauseMenu", "LevelLockManager.buttons[2]"), or a component
// type alone (the object of its first active component). TYPE.NAME reaches a field of the first
// active component of that type, or a class-wide value; further ".name" steps follow component
// references.
#include <string>

#include "platform/Describe.h"
#include "platform/GameObject.h"

namespace hb::engine {

struct ValueRef {
    void* address = nullptr;
    const FieldType* type = nullptr;
    std::string name;
};

GameObject* resolveTarget(const std::string& text, std::string& error);
bool resolveValue(const std::string& text, ValueRef& out, std::string& error);
// The first active component of a registered type (or the first at all), or nullptr.
Component* firstComponentOf(const TypeInfo& type, bool activeOnly);
// An object by slash path from the scene root, inactive ones included.
GameObject* objectByPath(const std::string& path);

}  // namespace hb::engine
