// Placeholder until the SQLite store lands: keeps values in memory.
#include "engine/PrefStore.h"

#include <map>
#include <variant>

namespace hb::engine {

struct PrefStore::Impl {
    std::map<std::string, std::variant<int, float, std::string>> values;
};

PrefStore::PrefStore(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {}
PrefStore::~PrefStore() = default;
int PrefStore::getInt(const std::string& k, int f) const {
    auto it = impl_->values.find(k);
    if (it == impl_->values.end()) return f;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : f;
}
float PrefStore::getFloat(const std::string& k, float f) const {
    auto it = impl_->values.find(k);
    if (it == impl_->values.end()) return f;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : f;
}
std::string PrefStore::getString(const std::string& k, const std::string& f) const {
    auto it = impl_->values.find(k);
    if (it == impl_->values.end()) return f;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : f;
}
void PrefStore::setInt(const std::string& k, int v) { impl_->values[k] = v; }
void PrefStore::setFloat(const std::string& k, float v) { impl_->values[k] = v; }
void PrefStore::setString(const std::string& k, const std::string& v) { impl_->values[k] = v; }
bool PrefStore::hasKey(const std::string& k) const { return impl_->values.count(k) > 0; }
void PrefStore::save() {}
std::string PrefStore::defaultPath() { return "prefs.sqlite"; }
void PrefStore::setReporter(std::function<void(const std::string&)>) {}

}  // namespace hb::engine
