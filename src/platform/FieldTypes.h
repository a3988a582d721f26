/*
 * Turns the C++ type of a field into a runtime descriptor: a kind, a name and captureless lambdas
 * that act on the field through a void pointer. makeFieldType picks one branch at compile time and
 * fills in what that kind needs, while fieldTypeOf builds the descriptor once and hands out its
 * address. An array's descriptor points at that of its element, so nested arrays can be walked by
 * recursion. The lambdas cast without a check, so a descriptor must be used only with fields of
 * the exact type it was made for.
 */
#pragma once
// Maps the C++ type of a described field to its FieldType. Included by Describe.h.
#include <string>
#include <type_traits>

namespace hb {

namespace field_detail {
// These traits match exact types: a class derived from Ref, or a const Ref, falls to this primary
// template and counts as no reference.
template <class X>
struct RefOf : std::false_type {};
template <class U>
struct RefOf<Ref<U>> : std::true_type {
    using type = U;
};
template <class X>
struct ArrayOf : std::false_type {};
template <class E>
struct ArrayOf<Array<E>> : std::true_type {
    using type = E;
};
template <class X>
struct SharedOf : std::false_type {};
template <class U>
struct SharedOf<std::shared_ptr<U>> : std::true_type {
    using type = U;
};
template <class X>
concept Describable = requires(Describer<X>& d) { X::describe(d); };
}  // namespace field_detail

template <class M>
FieldType makeFieldType() {
    using namespace field_detail;
    FieldType t;
    if constexpr (std::is_same_v<M, bool>) {
        t.kind = FieldKind::Bool;
        t.name = "bool";
    } else if constexpr (std::is_same_v<M, int>) {
        t.kind = FieldKind::Int;
        t.name = "int";
    } else if constexpr (std::is_same_v<M, float>) {
        t.kind = FieldKind::Float;
        t.name = "float";
    } else if constexpr (std::is_same_v<M, std::string>) {
        t.kind = FieldKind::String;
        t.name = "string";
    } else if constexpr (std::is_same_v<M, Vec2>) {
        t.kind = FieldKind::Vector2;
        t.name = "vector2";
    } else if constexpr (std::is_same_v<M, Vec3>) {
        t.kind = FieldKind::Vector3;
        t.name = "vector3";
    } else if constexpr (std::is_same_v<M, Color>) {
        t.kind = FieldKind::Colour;
        t.name = "colour";
    } else if constexpr (std::is_enum_v<M>) {
        t.kind = FieldKind::Enum;
        t.name = "enum";
        t.getInt = [](void* f) { return static_cast<int>(*static_cast<M*>(f)); };
        // Any int is stored as given, whether or not an enumerator has that value.
        t.setInt = [](void* f, int v) { *static_cast<M*>(f) = static_cast<M>(v); };
    } else if constexpr (RefOf<M>::value) {
        using U = typename RefOf<M>::type;
        t.kind = std::is_same_v<U, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
        t.name = std::is_same_v<U, GameObject> ? "object" : "component";
        t.target = typeid(U);
        // Classes derived from U pass as well; null does not, since casting it gives null again.
        t.accepts = [](const Lifetime* l) { return dynamic_cast<const U*>(l) != nullptr; };
        // A target of the wrong type casts to an empty pointer, and the field is overwritten with
        // that. Ask accepts first if the old value should survive.
        t.assign = [](void* f, const std::shared_ptr<Lifetime>& v) {
            *static_cast<Ref<U>*>(f) = Ref<U>(std::dynamic_pointer_cast<U>(v));
        };
        t.read = [](void* f) -> Lifetime* { return static_cast<Ref<U>*>(f)->tryGet(); };
    } else if constexpr (SharedOf<M>::value) {
        using U = typename SharedOf<M>::type;
        t.kind = FieldKind::AssetRef;
        t.name = "asset";
        t.target = typeid(U);
        t.accepts = [](const Lifetime* l) { return dynamic_cast<const U*>(l) != nullptr; };
        t.assign = [](void* f, const std::shared_ptr<Lifetime>& v) {
            *static_cast<std::shared_ptr<U>*>(f) = std::dynamic_pointer_cast<U>(v);
        };
        t.read = [](void* f) -> Lifetime* { return static_cast<std::shared_ptr<U>*>(f)->get(); };
    } else if constexpr (ArrayOf<M>::value) {
        using E = typename ArrayOf<M>::type;
        t.kind = FieldKind::Array;
        t.name = "array";
        t.element = fieldTypeOf<E>();
        t.size = [](void* f) { return static_cast<M*>(f)->size(); };
        t.resize = [](void* f, std::size_t n) { static_cast<M*>(f)->resize(n); };
        // The address points into the array's storage, so a resize can leave it stale. The index
        // is not checked here and must be below size.
        t.at = [](void* f, std::size_t i) -> void* { return &static_cast<M*>(f)->vector()[i]; };
    } else if constexpr (std::is_same_v<M, Event>) {
        t.kind = FieldKind::Event;
        t.name = "binding list";
    } else if constexpr (Describable<M>) {
        t.kind = FieldKind::Record;
        t.name = "record";
        t.record = typeid(M);
    } else {
        // The condition is false for every type but depends on M, so it stops the build only when
        // this branch is really chosen.
        static_assert(sizeof(M) == 0, "this field type cannot be described");
    }
    // Set for every kind, destination first. A copied reference still names the original's target,
    // which is why instantiate remaps it afterwards.
    t.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    return t;
}

template <class M>
const FieldType* fieldTypeOf() {
    // One descriptor per M, built on the first call and kept at the same address until the program
    // ends, so other descriptors can hold plain pointers to it.
    static const FieldType type = makeFieldType<M>();
    return &type;
}

}  // namespace hb
