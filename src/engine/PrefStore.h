#pragma once
// The preference store on SQLite: one table of key, type and value. Every write is committed
// before it returns. An unreadable or corrupt file is moved aside under a timestamped name,
// reported in the log, and replaced by an empty store, so the game always starts.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hb::engine {

class PrefStore {
public:
    // Opens or creates the store at `path`; ":memory:" keeps it in memory (tests).
    explicit PrefStore(const std::string& path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or one stored with another type, reads as `fallback`.
    int getInt(const std::string& key, int fallback) const;
    float getFloat(const std::string& key, float fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    // Syncs the file to disk now (writes are committed already).
    void save();

    const std::string& path() const { return path_; }
    // $XDG_DATA_HOME/haulbay/prefs.sqlite, else ~/.local/share/haulbay/prefs.sqlite.
    static std::string defaultPath();

    // Where the store reports trouble (a file moved aside, a write that failed). Standard error
    // until the game routes it to its log; an empty function restores standard error.
    static void setReporter(std::function<void(const std::string&)> reporter);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace hb::engine
