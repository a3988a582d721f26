#pragma once
// Reaching the components of the other game folders (the door controller, the bus stop, the
// passenger, the minimap, the paged scroll view, the template screens) by their registered type
// name instead of their header. The level run must work in scenes where those pieces are absent
// (small test scenes, screens without a vehicle) and must not tie its build to theirs, so every
// lookup here answers "nothing" when the type, the value or the member does not exist.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Describe.h"

namespace hb {
class GameObject;
}

namespace byName {

// The first component of registered type `type` on `object`, or below it when `inChildren`
// (switched-off objects included), or nullptr.
hb::Component* component(const hb::GameObject& object, const std::string& type,
                         bool inChildren = false);

// The component a class-wide handle points at, such as `gateManager.instance`, or nullptr
// while the type is not built in or the handle is empty.
hb::Component* classWide(const std::string& type, const std::string& name);

// Runs a described operation of `target`; false (and nothing done) when it has no such one.
bool call(hb::Component& target, const std::string& op, const hb::OpArg& arg = {});

// A described field of `target` of the given kind, or nullptr.
int* intField(hb::Component& target, const std::string& field);
bool* boolField(hb::Component& target, const std::string& field);

// Points a described reference field of `target` (to an object or to a component) at `value`:
// an object field takes the object itself, a component field the first fitting component on it.
// False when there is no such field or nothing on `value` fits.
bool setReference(hb::Component& target, const std::string& field, hb::GameObject& value);

}  // namespace byName
