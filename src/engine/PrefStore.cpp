// The preference store on SQLite.
//
// Durability: the database runs in WAL mode with synchronous=FULL. Each write outside a batch is
// its own transaction, and a batch is one transaction; SQLite syncs the write-ahead log to disk
// before the commit returns, so a value survives both a killed process (the log is replayed on
// the next open) and a power cut (the log is on the disk, not only in the kernel's cache). WAL
// with synchronous=NORMAL would survive a killed process but could lose the last writes on a
// power cut; a rollback journal with FULL is as safe but syncs three times per write instead of
// once. save() folds the log back into the main file (a checkpoint), which SQLite syncs as well.
//
// Ownership: the copy of the game that opens a save holds an flock() on the file until it
// closes it, so a second copy is turned away at once instead of racing the first one's
// read-modify-writes. flock locks are apart from the fcntl locks SQLite takes, so other
// programs reading the file are not blocked, and the kernel drops the lock when the process
// dies. The descriptor that holds it stays open until SQLite has closed the file: closing any
// descriptor of a file drops the process's fcntl locks on it.
//
// Writes that cannot reach the disk (a read-only file or folder, another program's lock held
// past the busy timeout, a full disk) stay in `pending` and are read from there, so the session
// goes on with what it wrote; every later write tries to save them again.
#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hb::engine {

namespace {

const char* const kMemoryPath = ":memory:";
const char* const kTypeInt = "int";
const char* const kTypeFloat = "float";
const char* const kTypeString = "string";

void writeToStandardError(const std::string& line) { std::cerr << line << '\n'; }

std::function<void(const std::string&)>& reporter() {
    static std::function<void(const std::string&)> current = writeToStandardError;
    return current;
}

void report(const std::string& line) { reporter()(line); }

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Why opening a store failed, and whether the file itself is to blame (and so is moved aside)
// rather than the machine (a full disk, a missing folder, another program holding a lock).
struct OpenFailure {
    bool fileIsBad = false;
    std::string reason;
    int code = SQLITE_OK;
};

// Only SQLite's own verdict on what it read blames the file. Not being able to open it (no
// permission, a folder, a read-only place) says nothing about the bytes in it.
bool blamesTheFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Failures that a read-only connection may get round: the file or its folder cannot be
// written, so SQLite cannot make the files it keeps beside a WAL database.
bool mayOpenReadOnly(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// A file name as an SQLite URI ("file:///..."), for opening with query parameters.
std::string fileUri(const std::string& file, const char* query) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    std::string uri = "file://";
    for (const unsigned char c : absolute.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// Runs SQL that returns text rows (pragmas), collecting the first column of each row.
int runForText(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    auto collect = [](void* out, int columns, char** values, char**) {
        auto& list = *static_cast<std::vector<std::string>*>(out);
        list.emplace_back(columns > 0 && values[0] ? values[0] : "");
        return 0;
    };
    return sqlite3_exec(db, sql, collect, &rows, nullptr);
}

// The store's table must have exactly these columns, with the key as primary key.
bool prefsTableHasOurColumns(sqlite3* db) {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK)
        return false;
    std::vector<std::pair<std::string, int>> columns;  // name, position in the primary key
    while (sqlite3_step(info) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        columns.emplace_back(name ? name : "", sqlite3_column_int(info, 5));
    }
    sqlite3_finalize(info);
    const std::vector<std::pair<std::string, int>> expected = {
        {"key", 1}, {"type", 0}, {"value", 0}};
    return columns == expected;
}

std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames a damaged store (and the journal files SQLite keeps beside it, which belong to it and
// would otherwise be replayed into the fresh store) to "<path>.corrupt-YYYYMMDD-HHMMSS".
// Returns the new name, or nothing with `error` set.
std::optional<std::string> moveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + timestampNow();
    std::string target = base;
    for (int counter = 1; pathExists(target); ++counter)
        target = base + "-" + std::to_string(counter);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (pathExists(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

// Resets a cached statement when a call is done with it, so no read keeps the log pinned and no
// bound text outlives the call.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

namespace {

// A value as this session wrote it, before (or instead of) reaching the disk.
using Value = std::variant<sqlite3_int64, double, std::string>;

const char* typeOf(const Value& value) {
    switch (value.index()) {
        case 0: return kTypeInt;
        case 1: return kTypeFloat;
        default: return kTypeString;
    }
}

// How a file is opened: for writing, or only read where it cannot be written. `Immutable`
// reads a WAL database in a folder where SQLite cannot make its shared-memory file.
enum class OpenMode { Write, ReadOnly, Immutable };

}  // namespace

struct PrefStore::Impl {
    std::string path;  // the file open now, or the requested one while nothing is open
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;  // null while the file cannot be written
    int lockFd = -1;                 // holds the save for this copy of the game
    bool inUse = false;
    std::string problem;             // what the player was told: progress cannot be saved
    std::map<std::string, Value> pending;  // written, not yet on disk
    int batchDepth = 0;
    bool inTransaction = false;
    bool lastWriteFailed = false;

    ~Impl() {
        if (batchDepth > 0) {  // a batch left open still saves what it wrote
            batchDepth = 0;
            flush();
        }
        close();
        unlock();
    }

    void close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        select = upsert = nullptr;
        sqlite3_close(db);  // the last connection folds the log into the file and removes it
        db = nullptr;
        inTransaction = false;
    }

    void unlock() {
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
    }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "no file is open"; }

    // Tells the player, once a session, that progress cannot be saved, and logs why.
    void cannotSave(const std::string& forThePlayer, const std::string& logLine) {
        if (!problem.empty()) return;
        problem = forThePlayer;
        report(logLine);
    }

    // Takes the save for this copy of the game. False when it cannot be opened at all or
    // another copy holds it (both reported).
    bool lock(const std::string& file, const std::string& inMemory) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const bool existed = pathExists(file);
            const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) {
                const int error = errno;
                cannotSave(!existed           ? "the save file cannot be made"
                           : error == EACCES ? "the save file cannot be read"
                                             : "the save file cannot be opened",
                           "Could not open preference file " + file + " (" + std::strerror(error) + ")" + inMemory);
                return false;
            }
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                ::close(fd);
                if (error == EWOULDBLOCK) {
                    inUse = true;
                    cannotSave("the save is in use by another copy of the game",
                               "The save " + file + " is in use by another copy of Haulbay");
                    return false;
                }
                // A file system without flock: go on unguarded rather than not at all.
                return true;
            }
            // The other copy may have moved a damaged file aside between our open and our lock:
            // hold the file that is at the path now.
            struct stat held {}, named {};
            if (fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                lockFd = fd;
                return true;
            }
            ::close(fd);
        }
        cannotSave("the save file keeps changing", "Preference file " + file + " keeps being replaced" + inMemory);
        return false;
    }

    std::optional<OpenFailure> tryOpen(const std::string& file, OpenMode mode) {
        path = file;
        const std::string name = mode == OpenMode::Write      ? file
                                 : mode == OpenMode::ReadOnly ? fileUri(file, "mode=ro")
                                                              : fileUri(file, "mode=ro&immutable=1");
        const int flags = mode == OpenMode::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        const int opened = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (opened != SQLITE_OK) return fail(opened, pathExists(file));
        sqlite3_extended_result_codes(db, 1);
        // Another program may be writing at the same moment; wait for it briefly.
        sqlite3_busy_timeout(db, 1000);
        // While the file is only being looked at, closing must not fold a log into it (nor
        // remove the log): a refused file is moved aside exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Look before writing anything, so a file that is not ours is moved aside untouched.
        std::vector<std::string> rows;
        int rc = runForText(db, "PRAGMA quick_check", rows);
        if (rc != SQLITE_OK) return fail(rc, true);
        if (rows != std::vector<std::string>{"ok"}) {
            const std::string first = rows.empty() ? "no answer" : rows.front();
            close();
            return OpenFailure{true, "damaged: " + first};
        }
        bool needsTable = false;
        if (auto schema = checkSchema(needsTable)) return schema;

        const bool writable = sqlite3_db_readonly(db, "main") == 0;
        if (writable) {
            rows.clear();
            rc = runForText(db, "PRAGMA journal_mode=WAL", rows);
            if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK && needsTable)
                rc = sqlite3_exec(db,
                                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                  "type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
                                  nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return fail(rc, false);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        }

        const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
        // An empty file that cannot be written has no table: it reads as a fresh store.
        if (!needsTable || writable)
            rc = sqlite3_prepare_v3(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, persistent, &select,
                                    nullptr);
        if (rc == SQLITE_OK && writable)
            rc = sqlite3_prepare_v3(db,
                                    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                                    "value = excluded.value",
                                    -1, persistent, &upsert, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        if (!writable)
            cannotSave(access(file.c_str(), W_OK) == 0 ? "the save folder is read-only" : "the save file is read-only",
                       "Preference file " + file + " is read-only; progress is kept in memory for this session only");
        return std::nullopt;
    }

    std::optional<OpenFailure> fail(int rc, bool fileMayBeBlamed) {
        OpenFailure failure{fileMayBeBlamed && blamesTheFile(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        failure.code = rc;
        close();
        return failure;
    }

    // Accepts our table or an empty database (which then needs the table); refuses a database
    // that holds something else.
    std::optional<OpenFailure> checkSchema(bool& needsTable) {
        std::vector<std::string> tables;
        const int rc = runForText(db,
                                  "SELECT name FROM sqlite_schema WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                  tables);
        if (rc != SQLITE_OK) return fail(rc, true);
        const bool hasPrefs = std::find(tables.begin(), tables.end(), "prefs") != tables.end();
        if (hasPrefs) {
            if (prefsTableHasOurColumns(db)) return std::nullopt;
            close();
            return OpenFailure{true, "its table prefs does not have the columns key, type, value"};
        }
        if (!tables.empty()) {
            close();
            return OpenFailure{true, "it holds other tables (" + tables.front() + ") and no table prefs"};
        }
        needsTable = true;
        return std::nullopt;
    }

    // Leaves the store reading and writing memory only when the file cannot serve.
    void openFile(const std::string& file) {
        const std::string inMemory = "; progress is kept in memory for this session only";
        const fs::path folder = fs::path(file).parent_path();
        std::error_code ec;
        if (!folder.empty()) fs::create_directories(folder, ec);
        if (ec) {
            cannotSave("the save folder cannot be made",
                       "Could not create the folder " + folder.string() + " for preferences (" + ec.message() + ")" +
                           inMemory);
            return;
        }
        const fs::file_status status = fs::status(file, ec);
        if (status.type() == fs::file_type::directory) {
            cannotSave("the save path is a folder",
                       "Preference path " + file + " is a folder, not a preference file" + inMemory);
            return;
        }
        if (fs::exists(status) && status.type() != fs::file_type::regular) {
            cannotSave("the save path is not a file",
                       "Preference path " + file + " is not a regular file" + inMemory);
            return;
        }
        if (!lock(file, inMemory)) return;

        auto failure = tryOpen(file, OpenMode::Write);
        if (failure && !failure->fileIsBad && mayOpenReadOnly(failure->code)) {
            // A read-only file or folder: show what the save holds, keep this session in memory.
            for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
                auto again = tryOpen(file, mode);
                if (!again) return;
                if (again->fileIsBad) {
                    failure = again;
                    break;
                }
            }
        }
        if (!failure) return;
        if (!failure->fileIsBad) {
            path = file;
            cannotSave("the save file cannot be opened",
                       "Could not open preference file " + file + " (" + failure->reason + ")" + inMemory);
            return;
        }
        std::string moveError;
        const auto movedTo = moveAside(file, moveError);
        if (!movedTo) {
            cannotSave("the damaged save file cannot be moved aside",
                       "Preference file " + file + " is unusable (" + failure->reason +
                           ") and could not be moved aside (" + moveError + ")" + inMemory);
            return;
        }
        report("Preference file " + file + " is unusable (" + failure->reason + "); moved it to " + *movedTo +
               " and started with empty preferences");
        unlock();  // that lock guarded the file now moved aside
        if (!lock(file, inMemory)) return;
        if (auto again = tryOpen(file, OpenMode::Write))
            cannotSave("the save file cannot be made",
                       "Could not create a fresh preference file " + file + " (" + again->reason + ")" + inMemory);
    }

    // This session's own value of `key`, while it has not reached the disk.
    const Value* pendingValue(const std::string& key) const {
        const auto it = pending.find(key);
        return it == pending.end() ? nullptr : &it->second;
    }

    // Finds `key` stored with `type` in the file; the statement is positioned on its row when true.
    bool find(const std::string& key, const char* type) {
        if (!select) return false;
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) {
            report("Could not read preference " + quoted(key) + " from " + path + ": " + lastError());
            return false;
        }
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        return !type || (stored && std::string(stored) == type);
    }

    int valueType() const { return sqlite3_column_type(select, 1); }

    void put(const std::string& key, Value value) {
        pending[key] = std::move(value);
        if (batchDepth == 0) flush();
    }

    void begin() {
        if (batchDepth++ > 0 || !upsert || inTransaction) return;
        // Taking the write lock now makes the batch's reads and writes one step for every
        // other writer. If it cannot be had, the batch's end tries once more.
        inTransaction = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    void end() {
        if (batchDepth == 0) return;
        if (--batchDepth == 0) flush();
    }

    // Writes everything pending in one transaction; on failure it all stays pending.
    void flush() {
        if (!db) return;  // memory only: `pending` is the store
        if (!upsert) return;  // read-only: told at open
        if (pending.empty()) {
            if (inTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            inTransaction = false;
            return;
        }
        std::string error;
        std::string failedKey;
        if (!inTransaction && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = lastError();
        } else {
            inTransaction = true;
            for (const auto& [key, value] : pending) {
                if (!writeRow(key, value)) {
                    error = lastError();
                    failedKey = key;
                    break;
                }
            }
            if (error.empty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                error = lastError();
            if (!error.empty()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            inTransaction = false;
        }
        if (error.empty()) {
            pending.clear();
            if (lastWriteFailed) {
                sqlite3_busy_timeout(db, 1000);
                report("Preferences are saved to " + path + " again");
            }
            lastWriteFailed = false;
            return;
        }
        // While the file refuses writes, later writes do not stall the game waiting for it.
        sqlite3_busy_timeout(db, 0);
        lastWriteFailed = true;
        const std::string which = failedKey.empty() ? pending.begin()->first : failedKey;
        cannotSave("the save file refused the write",
                   "Could not save preference " + quoted(which) + " to " + path + ": " + error +
                       "; progress is kept in memory for this session only");
    }

    bool writeRow(const std::string& key, const Value& value) {
        StatementUse use{upsert};
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, typeOf(value), -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<sqlite3_int64>(&value)) {
            sqlite3_bind_int64(upsert, 3, *i);
        } else if (const auto* f = std::get_if<double>(&value)) {
            sqlite3_bind_double(upsert, 3, *f);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return sqlite3_step(upsert) == SQLITE_DONE;
    }
};

PrefStore::PrefStore(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
    impl_->path = path;
    if (path != kMemoryPath) impl_->openFile(path);
}

PrefStore::~PrefStore() = default;

int PrefStore::getInt(const std::string& key, int fallback) const {
    if (const Value* own = impl_->pendingValue(key)) {
        const auto* i = std::get_if<sqlite3_int64>(own);
        return i ? static_cast<int>(*i) : fallback;
    }
    if (!impl_->select) return fallback;
    StatementUse use{impl_->select};
    if (!impl_->find(key, kTypeInt) || impl_->valueType() != SQLITE_INTEGER) return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(impl_->select, 1);
    if (value < INT_MIN || value > INT_MAX) return fallback;  // not written by this game
    return static_cast<int>(value);
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
    if (const Value* own = impl_->pendingValue(key)) {
        const auto* f = std::get_if<double>(own);
        return f ? static_cast<float>(*f) : fallback;
    }
    if (!impl_->select) return fallback;
    StatementUse use{impl_->select};
    if (!impl_->find(key, kTypeFloat)) return fallback;
    const int stored = impl_->valueType();
    if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return fallback;
    const double value = sqlite3_column_double(impl_->select, 1);
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return fallback;
    return static_cast<float>(value);
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    if (const Value* own = impl_->pendingValue(key)) {
        const auto* text = std::get_if<std::string>(own);
        return text ? *text : fallback;
    }
    if (!impl_->select) return fallback;
    StatementUse use{impl_->select};
    if (!impl_->find(key, kTypeString) || impl_->valueType() != SQLITE_TEXT) return fallback;
    const auto* text = static_cast<const char*>(sqlite3_column_blob(impl_->select, 1));
    const int size = sqlite3_column_bytes(impl_->select, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

void PrefStore::setInt(const std::string& key, int value) { impl_->put(key, sqlite3_int64{value}); }

void PrefStore::setFloat(const std::string& key, float value) {
    if (std::isnan(value)) {  // SQLite would store it as NULL, which no reader could tell apart
        report("Not saving preference " + quoted(key) + ": the value is not a number");
        return;
    }
    impl_->put(key, static_cast<double>(value));
}

void PrefStore::setString(const std::string& key, const std::string& value) { impl_->put(key, value); }

bool PrefStore::hasKey(const std::string& key) const {
    if (impl_->pendingValue(key)) return true;
    if (!impl_->select) return false;
    StatementUse use{impl_->select};
    return impl_->find(key, nullptr);
}

void PrefStore::save() {
    if (!impl_->upsert || impl_->inTransaction) return;
    const int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another program is reading; the writes are on disk in the log anyway.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        report("Could not sync preference file " + impl_->path + ": " + impl_->lastError());
}

void PrefStore::beginBatch() { impl_->begin(); }

void PrefStore::endBatch() { impl_->end(); }

bool PrefStore::inUse() const { return impl_->inUse; }

const std::string& PrefStore::saveProblem() const { return impl_->problem; }

std::string PrefStore::defaultPath() {
    // Relative values are ignored, as the XDG base directory rules ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return (fs::path(dataHome) / "haulbay" / "prefs.sqlite").string();
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return (fs::path(home) / ".local" / "share" / "haulbay" / "prefs.sqlite").string();
}

void PrefStore::setReporter(std::function<void(const std::string&)> newReporter) {
    reporter() = newReporter ? std::move(newReporter) : writeToStandardError;
}

}  // namespace hb::engine
