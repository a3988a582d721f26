// The platform's preference calls go to the current world's store.
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "platform/Prefs.h"

namespace hb {

namespace {
engine::PrefStore& store() { return engine::World::current().prefs(); }
}  // namespace

int Prefs::getInt(const std::string& key, int fallback) { return store().getInt(key, fallback); }
void Prefs::setInt(const std::string& key, int value) { store().setInt(key, value); }
float Prefs::getFloat(const std::string& key, float fallback) { return store().getFloat(key, fallback); }
void Prefs::setFloat(const std::string& key, float value) { store().setFloat(key, value); }
std::string Prefs::getString(const std::string& key, const std::string& fallback) {
    return store().getString(key, fallback);
}
void Prefs::setString(const std::string& key, const std::string& value) { store().setString(key, value); }
bool Prefs::hasKey(const std::string& key) { return store().hasKey(key); }
void Prefs::save() { store().save(); }

Prefs::Batch::Batch() { store().beginBatch(); }
Prefs::Batch::~Batch() {
    // The world may have gone in the meantime (a test tearing down); then nothing is left to end.
    if (engine::World* world = engine::World::currentOrNull()) world->prefs().endBatch();
}

}  // namespace hb
