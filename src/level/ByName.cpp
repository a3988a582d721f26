/*
 * Finds components, operations and fields through the type descriptions that components register,
 * using strings in place of C++ types. A caller usually gets a component first, from an object's
 * tree or from a class-wide handle, and then passes it to the call, field or reference helpers.
 * Each step tests for a missing description before going on, so a failed lookup changes nothing.
 */
#include "level/ByName.h"

#include "platform/GameObject.h"

namespace byName {

namespace {
// Described members are addressed from the pointer the type info gives, not from the Component
// base pointer, which can differ from it in a class with several bases.
void* self(hb::Component& c) { return c.typeInfo() ? c.typeInfo()->self(&c) : nullptr; }

// The kind must match as well as the name, because the callers cast the raw address: asking
// intField for a bool field gives nullptr, not a misread int.
const hb::FieldInfo* fieldOf(hb::Component& c, const std::string& name, hb::FieldKind kind) {
    const hb::TypeInfo* info = c.typeInfo();
    if (!info) return nullptr;
    const hb::FieldInfo* f = info->findField(name);
    return f && f->type->kind == kind ? f : nullptr;
}
}  // namespace

// Depth first: the object's own components come before its children, and one child's whole subtree
// before the next child. Components already marked destroyed are passed over.
hb::Component* component(const hb::GameObject& object, const std::string& type, bool inChildren) {
    for (auto& c : object.components())
        if (!c->state().destroyed && c->typeName() == type) return c.get();
    if (inChildren)
        for (hb::GameObject* child : object.children())
            if (hb::Component* found = component(*child, type, true)) return found;
    return nullptr;
}

// The value is read untyped, so the dynamic_cast decides: a static that points at something other
// than a component gives nullptr.
hb::Component* classWide(const std::string& type, const std::string& name) {
    const hb::TypeInfo* info = hb::Registry::find(type);
    if (!info) return nullptr;
    const hb::StaticInfo* s = info->findStatic(name);
    if (!s || !s->type->read) return nullptr;
    return dynamic_cast<hb::Component*>(s->type->read(s->address));
}

// True means that the operation exists and was run; it says nothing about what the operation
// achieved.
bool call(hb::Component& target, const std::string& op, const hb::OpArg& arg) {
    const hb::TypeInfo* info = target.typeInfo();
    const hb::OpInfo* o = info ? info->findOp(op) : nullptr;
    if (!o) return false;
    o->call(self(target), arg);
    return true;
}

int* intField(hb::Component& target, const std::string& field) {
    const hb::FieldInfo* f = fieldOf(target, field, hb::FieldKind::Int);
    return f ? static_cast<int*>(f->address(self(target))) : nullptr;
}

bool* boolField(hb::Component& target, const std::string& field) {
    const hb::FieldInfo* f = fieldOf(target, field, hb::FieldKind::Bool);
    return f ? static_cast<bool*>(f->address(self(target))) : nullptr;
}

// The object must be owned by a shared_ptr, as shared_from_this requires. A field that is neither
// an object nor a component reference is refused and left unchanged.
bool setReference(hb::Component& target, const std::string& field, hb::GameObject& value) {
    const hb::TypeInfo* info = target.typeInfo();
    const hb::FieldInfo* f = info ? info->findField(field) : nullptr;
    if (!f) return false;
    void* address = f->address(self(target));
    if (f->type->kind == hb::FieldKind::ObjectRef) {
        f->type->assign(address, value.shared_from_this());
        return true;
    }
    if (f->type->kind != hb::FieldKind::ComponentRef) return false;
    // A transform field would be a component field here; our transforms are part of the object,
    // so a component field takes the first fitting component of the object.
    for (auto& c : value.components())
        if (f->type->accepts(c.get())) {
            f->type->assign(address, c);
            return true;
        }
    return false;
}

}  // namespace byName
