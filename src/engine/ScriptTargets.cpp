/*
 * Turns the text of a script argument into a live object or the address of a value in the current
 * world. resolveTarget picks one reading from the form of the text: a path, a dotted reference, a
 * component type or a plain object name. Dotted text goes through resolveValue, which splits it
 * into steps, finds a static or a component field, and follows references one step at a time.
 * Failures come back as a false or null result with the reason in error, except in the two plain
 * look-ups, which just return null.
 */
#include "engine/ScriptTargets.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/World.h"

namespace hb::engine {

namespace {

// "buttons[2]" -> ("buttons", 2); "buttons" -> ("buttons", -1).
bool splitIndex(const std::string& step, std::string& name, long& index, std::string& error) {
    // Stays -1 when the step has no brackets, which indexInto takes as "the whole value".
    index = -1;
    const auto open = step.find('[');
    if (open == std::string::npos) {
        name = step;
        return true;
    }
    const auto close = step.find(']', open);
    // The first closing bracket must end the step, so "a[1]x" and "a[1][2]" are both refused.
    if (close == std::string::npos || close != step.size() - 1) {
        error = fmt::format("bad index in \"{}\"", step);
        return false;
    }
    name = step.substr(0, open);
    // Digits only: "[-1]" is no entry (it read as "no index" and reached the whole list).
    const std::string digits = step.substr(open + 1, close - open - 1);
    // Nine digits at most keep the value within a 32-bit long, so stol below cannot throw.
    const bool plain = !digits.empty() && digits.size() <= 9 &&
                       digits.find_first_not_of("0123456789") == std::string::npos;
    if (!plain) {
        error = fmt::format("bad index in \"{}\" (a whole number from 0)", step);
        return false;
    }
    index = std::stol(digits);
    return true;
}

// Always gives at least one step, and keeps empty ones: "A..b" becomes "A", "", "b".
std::vector<std::string> splitDots(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '.') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Narrows v in place from an array to one element, extending its name so that later messages show
// the full route, as in "LevelLockManager.buttons[2]". With 3 entries, index 2 passes and index 3
// is refused.
bool indexInto(ValueRef& v, long index, std::string& error) {
    if (index < 0) return true;
    if (v.type->kind != FieldKind::Array) {
        error = fmt::format("{} is not an array", v.name);
        return false;
    }
    const std::size_t n = v.type->size(v.address);
    if (static_cast<std::size_t>(index) >= n) {
        error = fmt::format("index {} is outside {} ({} entries)", index, v.name, n);
        return false;
    }
    v.address = v.type->at(v.address, static_cast<std::size_t>(index));
    v.type = v.type->element;
    v.name += fmt::format("[{}]", index);
    return true;
}

}  // namespace

// Returns at the first active match; the first inactive one is only remembered, and handed back
// when activeOnly is false. A null self() means the component is not of this type.
Component* firstComponentOf(const TypeInfo& type, bool activeOnly) {
    Component* fallback = nullptr;
    for (Component* c : World::current().components()) {
        if (c->state().destroyed || !type.self(c)) continue;
        if (c->isActiveAndEnabled()) return c;
        if (!fallback) fallback = c;
    }
    return activeOnly ? nullptr : fallback;
}

namespace {
// Whether `path` is the object's path() ("Canvas/PausePanel"), matched name by name from the
// object up, so a look-up made every frame (an `until` waiting on a panel) builds no strings.
bool hasPath(const GameObject& object, std::string_view path) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const std::string& name = o->name;
        // Eats the path from its end: "Canvas/PausePanel" loses "PausePanel", then the slash, then
        // "Canvas" at the parent. At the root nothing may be left over, so a partial path does not
        // match.
        if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) return false;
        path.remove_suffix(name.size());
        if (!o->parent()) return path.empty();
        if (path.empty() || path.back() != '/') return false;
        path.remove_suffix(1);
    }
    return false;
}
}  // namespace

// The leading slash is optional here. When several objects share a path, the first in the world's
// order wins.
GameObject* objectByPath(const std::string& path) {
    std::string_view p = path;
    if (!p.empty() && p[0] == '/') p.remove_prefix(1);
    for (GameObject* o : World::current().objects())
        if (hasPath(*o, p)) return o;
    return nullptr;
}

// Writes out only on success. The result holds a raw address into the static, component or array,
// so it does not keep its owner alive.
bool resolveValue(const std::string& text, ValueRef& out, std::string& error) {
    auto steps = splitDots(text);
    if (steps.size() < 2) {
        error = fmt::format("\"{}\" is not TYPE.NAME", text);
        return false;
    }
    const TypeInfo* type = Registry::find(steps[0]);
    if (!type) {
        error = fmt::format("no type named \"{}\"", steps[0]);
        return false;
    }
    ValueRef v;
    std::string name;
    long index;
    if (!splitIndex(steps[1], name, index, error)) return false;
    // A static is tried first: it hides a field of the same name and needs no component in the
    // scene.
    if (const StaticInfo* s = type->findStatic(name)) {
        v = {s->address, s->type, steps[0] + "." + name};
    } else if (const FieldInfo* f = type->findField(name)) {
        // An inactive component will do here, so values can be read while their object is switched
        // off.
        Component* c = firstComponentOf(*type, false);
        if (!c) {
            error = fmt::format("no {} in the scene", type->name);
            return false;
        }
        v = {f->address(type->self(c)), f->type, steps[0] + "." + name};
    } else {
        error = fmt::format("{} has no field or class-wide value \"{}\"", type->name, name);
        return false;
    }
    if (!indexInto(v, index, error)) return false;
    // Each further step needs a component or asset reference; an object reference, or an array
    // without an index, stops the walk.
    for (std::size_t i = 2; i < steps.size(); ++i) {
        if (v.type->kind != FieldKind::ComponentRef && v.type->kind != FieldKind::AssetRef) {
            error = fmt::format("{} is not a reference to follow", v.name);
            return false;
        }
        Lifetime* target = v.type->read(v.address);
        if (!target) {
            error = fmt::format("{} is empty", v.name);
            return false;
        }
        // Looked up by the target's run-time type, so fields of a derived class are found even
        // when the reference is declared as its base. An unregistered type ends in the "has no
        // field" message.
        const TypeInfo* ti = Registry::find(typeid(*target));
        if (!splitIndex(steps[i], name, index, error)) return false;
        const FieldInfo* f = ti ? ti->findField(name) : nullptr;
        if (!f) {
            error = fmt::format("{} has no field \"{}\"", v.name, name);
            return false;
        }
        v = {f->address(ti->self(target)), f->type, v.name + "." + name};
        if (!indexInto(v, index, error)) return false;
    }
    out = v;
    return true;
}

// The form of the text settles the reading, with no second try: an object whose name contains a
// dot can be reached only by path.
GameObject* resolveTarget(const std::string& text, std::string& error) {
    if (!text.empty() && text[0] == '/') {
        GameObject* o = objectByPath(text);
        if (!o) error = fmt::format("no object at \"{}\"", text);
        return o;
    }
    if (text.find('.') != std::string::npos) {
        ValueRef v;
        if (!resolveValue(text, v, error)) return nullptr;
        if (v.type->kind != FieldKind::ObjectRef && v.type->kind != FieldKind::ComponentRef) {
            error = fmt::format("{} is not a reference to an object", text);
            return nullptr;
        }
        Lifetime* l = v.type->read(v.address);
        // Both casts give null for an empty reference, which then falls through to the error
        // below.
        if (auto* o = dynamic_cast<GameObject*>(l)) return o;
        if (auto* c = dynamic_cast<Component*>(l)) return &c->gameObject();
        error = fmt::format("{} is empty", text);
        return nullptr;
    }
    // A component type takes precedence over an object of the same name, even when no active
    // component exists. Registered types without makeComponent go on to the name search.
    if (const TypeInfo* type = Registry::find(text); type && type->makeComponent) {
        if (Component* c = firstComponentOf(*type, true)) return &c->gameObject();
        error = fmt::format("no active {} in the scene", text);
        return nullptr;
    }
    for (GameObject* o : World::current().objects())
        if (o->name == text) return o;
    error = fmt::format("\"{}\" names no object, type or reference", text);
    return nullptr;
}

}  // namespace hb::engine
