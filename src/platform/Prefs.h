#pragma once
// The preference store: a persistent map from case-sensitive keys to integers, floats and
// strings. A missing key reads 0, 0.0 or the empty string unless the caller gives a default.
// Every write is committed before it returns; nothing is ever deleted.
#include <string>

namespace hb::Prefs {

int getInt(const std::string& key, int fallback = 0);
void setInt(const std::string& key, int value);
float getFloat(const std::string& key, float fallback = 0.0f);
void setFloat(const std::string& key, float value);
std::string getString(const std::string& key, const std::string& fallback = "");
void setString(const std::string& key, const std::string& value);
bool hasKey(const std::string& key);
// Flushes to disk at once (writes are already committed; this also syncs the file).
void save();

// What one game event writes (a level's reward and the next level's unlock, a purchase and
// its price) lands together or not at all: the writes made while a Batch lives are committed
// when it ends, in one step. Values read inside it cannot be changed by another writer before
// the batch writes them back. Batches nest; the outermost one commits.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

}  // namespace hb::Prefs
