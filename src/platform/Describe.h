#pragma once
// How a component, data asset or plain record describes itself, once, beside its fields:
//
//   static void describe(Describer<GameManager>& d) {
//       d.field("howManyLevels", &GameManager::howManyLevels);
//       d.op("pauseGame", &GameManager::pauseGame);
//       d.shared("instance", &GameManager::instance);
//   }
//   HB_COMPONENT(GameManager);
//
// The one description serves the scene loader, button bindings, the automation runner and the
// registry that puts every class-wide value back to its launch state.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace hb {

class Component;
class GameObject;
class Asset;
class Event;

enum class FieldKind {
    Int, Float, Bool, String, Vector2, Vector3, Colour, Enum,
    ObjectRef, ComponentRef, AssetRef, Array, Record, Event
};

struct TypeInfo;

// What a field holds, with the type-erased operations the loader and the runner need.
struct FieldType {
    FieldKind kind{};
    std::string name;
    // ComponentRef and AssetRef: the type pointed at.
    std::type_index target = typeid(void);
    bool (*accepts)(const Lifetime*) = nullptr;
    void (*assign)(void* field, const std::shared_ptr<Lifetime>& value) = nullptr;
    Lifetime* (*read)(void* field) = nullptr;
    // Enum: the value as an int.
    int (*getInt)(void* field) = nullptr;
    void (*setInt)(void* field, int value) = nullptr;
    // Array: element type and storage.
    const FieldType* element = nullptr;
    std::size_t (*size)(void* field) = nullptr;
    void (*resize)(void* field, std::size_t n) = nullptr;
    void* (*at)(void* field, std::size_t i) = nullptr;
    // Record: the plain record's description.
    std::type_index record = typeid(void);
    // Any kind: copies a value (instantiate).
    void (*copy)(void* dst, const void* src) = nullptr;
};

// An argument of a described operation, as a button binding or a script gives it.
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void* self)> address;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* self, const OpArg& arg)> call;
};

struct StaticInfo {
    std::string name;
    const FieldType* type = nullptr;
    void* address = nullptr;
    std::function<void()> reset;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> makeComponent;  // components only
    std::function<std::shared_ptr<Asset>()> makeAsset;          // data assets only
    std::function<void*(Lifetime*)> self;   // the object as the described type, or nullptr
    std::function<void*(void*)> fromRaw;    // records: identity
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticInfo> statics;

    const FieldInfo* findField(const std::string& n) const;
    const OpInfo* findOp(const std::string& n) const;
    const StaticInfo* findStatic(const std::string& n) const;
};

class Registry {
public:
    template <class T>
    static bool addComponent(const char* name);
    template <class T>
    static bool addAsset(const char* name);
    template <class T>
    static bool addRecord(const char* name);

    static const TypeInfo* find(const std::string& name);
    static const TypeInfo* find(std::type_index type);
    static std::vector<const TypeInfo*> all();
    // Puts every class-wide value back to its launch state.
    static void resetStatics();
    // Human name of a type for messages: its registered name, else the compiler's.
    static std::string nameOf(std::type_index type);

    using Builder = std::function<void(TypeInfo&)>;
    static bool add(const char* name, std::type_index type, Builder build);
};

template <class M>
const FieldType* fieldTypeOf();

template <class T>
class Describer {
public:
    explicit Describer(TypeInfo& info) : info_(info) {}

    template <class M>
    Describer& field(const char* name, M T::*member) {
        info_.fields.push_back({name, fieldTypeOf<M>(), [member](void* self) -> void* {
                                    return static_cast<void*>(&(static_cast<T*>(self)->*member));
                                }});
        return *this;
    }

    // A class-wide value: reachable from scripts and put back to its launch value on reset.
    template <class M>
    Describer& shared(const char* name, M* value) {
        M launch = *value;
        info_.statics.push_back({name, fieldTypeOf<M>(), static_cast<void*>(value),
                                 [value, launch] { *value = launch; }});
        return *this;
    }

    template <class R>
    Describer& op(const char* name, R (T::*fn)()) {
        info_.ops.push_back({name, ArgKind::None, [fn](void* self, const OpArg&) {
                                 (static_cast<T*>(self)->*fn)();
                             }});
        return *this;
    }
    template <class R, class A>
    Describer& op(const char* name, R (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.ops.push_back({name, argKindOf<Arg>(), [fn](void* self, const OpArg& a) {
                                 (static_cast<T*>(self)->*fn)(convertArg<Arg>(a));
                             }});
        return *this;
    }

    // Takes over the fields and operations of a base class.
    template <class B>
    Describer& base() {
        TypeInfo baseInfo;
        Describer<B> inner(baseInfo);
        B::describe(inner);
        for (auto& f : baseInfo.fields) {
            auto addr = f.address;
            info_.fields.push_back({f.name, f.type, [addr](void* self) {
                                        return addr(static_cast<void*>(
                                            static_cast<B*>(static_cast<T*>(self))));
                                    }});
        }
        for (auto& o : baseInfo.ops) {
            auto call = o.call;
            info_.ops.push_back({o.name, o.arg, [call](void* self, const OpArg& a) {
                                     call(static_cast<void*>(static_cast<B*>(static_cast<T*>(self))), a);
                                 }});
        }
        for (auto& s : baseInfo.statics) info_.statics.push_back(s);
        return *this;
    }

private:
    template <class A>
    static constexpr ArgKind argKindOf() {
        if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<A>) return ArgKind::Float;
        else return ArgKind::String;
    }
    template <class A>
    static A convertArg(const OpArg& a) {
        if constexpr (std::is_same_v<A, bool>) {
            if (auto* b = std::get_if<bool>(&a)) return *b;
            if (auto* i = std::get_if<int>(&a)) return *i != 0;
            return false;
        } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<A>(static_cast<int>(*f));
            if (auto* b = std::get_if<bool>(&a)) return static_cast<A>(*b ? 1 : 0);
            return A{};
        } else if constexpr (std::is_floating_point_v<A>) {
            if (auto* f = std::get_if<float>(&a)) return static_cast<A>(*f);
            if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
            return A{};
        } else {
            if (auto* s = std::get_if<std::string>(&a)) return A(*s);
            return A{};
        }
    }

    TypeInfo& info_;
};

// ---- registration -------------------------------------------------------------------------

template <class T>
bool Registry::addComponent(const char* name) {
    return add(name, typeid(T), [](TypeInfo& info) {
        info.makeComponent = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        info.self = [](Lifetime* l) -> void* { return dynamic_cast<T*>(l); };
        Describer<T> d(info);
        T::describe(d);
    });
}

template <class T>
bool Registry::addAsset(const char* name) {
    return add(name, typeid(T), [](TypeInfo& info) {
        info.makeAsset = [] { return std::static_pointer_cast<Asset>(std::make_shared<T>()); };
        info.self = [](Lifetime* l) -> void* { return dynamic_cast<T*>(l); };
        Describer<T> d(info);
        T::describe(d);
    });
}

template <class T>
bool Registry::addRecord(const char* name) {
    return add(name, typeid(T), [](TypeInfo& info) {
        info.fromRaw = [](void* p) { return p; };
        Describer<T> d(info);
        T::describe(d);
    });
}

#define HB_CONCAT_INNER(a, b) a##b
#define HB_CONCAT(a, b) HB_CONCAT_INNER(a, b)
// Registers a component type under its own name.
#define HB_COMPONENT(T) \
    [[maybe_unused]] static const bool HB_CONCAT(hbRegistered_, __LINE__) = ::hb::Registry::addComponent<T>(#T)
// Registers a data asset type (loaded from assets/data/<name>.json).
#define HB_ASSET(T) \
    [[maybe_unused]] static const bool HB_CONCAT(hbRegistered_, __LINE__) = ::hb::Registry::addAsset<T>(#T)
// Registers a plain record used inside arrays of a component.
#define HB_RECORD(T) \
    [[maybe_unused]] static const bool HB_CONCAT(hbRegistered_, __LINE__) = ::hb::Registry::addRecord<T>(#T)

}  // namespace hb

#include "platform/FieldTypes.h"
