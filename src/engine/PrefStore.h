#pragma once
// The preference store on SQLite: one table of key, type and value.
//
// Every write is committed before it returns; the writes of one game event can be grouped in a
// batch so that they reach the disk together or not at all. One copy of the game owns a save
// for as long as it runs: a second copy opening the same file is told that it is in use and
// touches nothing. Only a file that SQLite opened and found damaged (or that is another
// program's database) is moved aside under a timestamped name; a folder at the save path, a
// file that cannot be read, a read-only file or folder and a lock held by another program move
// nothing. When progress cannot be kept on disk, the session keeps what it wrote in memory and
// the store says why, once.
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

    // The writes between the outermost begin and its end land in one transaction. Reads made
    // inside a batch see the file under its write lock, so a value read, changed and written
    // back in one batch cannot lose another writer's change. Batches nest.
    void beginBatch();
    void endBatch();

    // Another copy of the game holds this save: nothing was read from it and nothing of this
    // session goes to it.
    bool inUse() const;
    // Why this session's progress cannot be kept on disk, in the player's words ("the save file
    // is read-only"); empty while everything written reaches the disk.
    const std::string& saveProblem() const;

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
