/*
 * Holds the registered type descriptions and looks them up by name or by C++ type. Registration
 * only queues a builder; the first lookup runs the queued builders and fills both maps, and later
 * registrations are picked up by the next lookup.
 */
#include "platform/Describe.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/WorldResets.h"

namespace hb {

namespace {

struct Entry {
    std::string name;
    std::type_index type;
    Registry::Builder build;
};

struct Store {
    std::vector<Entry> pending;
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::map<std::type_index, TypeInfo*> byType;
    bool built = false;
};

// A function-local static is constructed on first call, so registrations from other files' static
// initialisers find it ready whatever their order.
Store& store() {
    static Store s;
    return s;
}

// Descriptions are built on first use, after every static registration has run.
Store& built() {
    Store& s = store();
    if (!s.built || !s.pending.empty()) {
        s.built = true;
        // The queue is emptied before any builder runs. A builder that looks up a type then
        // returns at once instead of building again, and one that registers a type does not
        // disturb this loop.
        auto pending = std::move(s.pending);
        s.pending.clear();
        for (auto& e : pending) {
            auto info = std::make_unique<TypeInfo>();
            info->name = e.name;
            info->type = e.type;
            e.build(*info);
            // byName owns the description and byType only points at it, so the pointer is taken
            // before the move.
            s.byType[e.type] = info.get();
            s.byName[e.name] = std::move(info);
        }
    }
    return s;
}

}  // namespace

const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const OpInfo* TypeInfo::findOp(const std::string& n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}
const StaticInfo* TypeInfo::findStatic(const std::string& n) const {
    for (auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

bool Registry::add(const char* name, std::type_index type, Builder build) {
    store().pending.push_back({name, type, std::move(build)});
    return true;
}

const TypeInfo* Registry::find(const std::string& name) {
    auto& s = built();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) {
    auto& s = built();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, info] : built().byName) out.push_back(info.get());
    return out;
}

void Registry::resetStatics() {
    // Writes back the copies Describer::shared() took when the descriptions were built, so that
    // must happen before the values change.
    for (auto& [n, info] : built().byName)
        for (auto& st : info->statics) st.reset();
}
HB_WORLD_RESET("class-wide values", &Registry::resetStatics);

std::string Registry::nameOf(std::type_index type) {
    if (const TypeInfo* info = find(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Cuts the namespace off: "hb::AudioSource" becomes "AudioSource".
    const auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace hb
