// The preference store on SQLite.
//
// Durability: the database runs in WAL mode with synchronous=FULL. Each set* call is its own
// transaction, and SQLite syncs the write-ahead log to disk before the commit returns, so a value
// survives both a killed process (the log is replayed on the next open) and a power cut (the log
// is on the disk, not only in the kernel's cache). WAL with synchronous=NORMAL would survive a
// killed process but could lose the last writes on a power cut; a rollback journal with FULL is
// as safe but syncs three times per write instead of once. save() folds the log back into the
// main file (a checkpoint), which SQLite syncs as well.
#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>
#include <vector>

#include <pwd.h>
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
};

bool blamesTheFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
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

struct PrefStore::Impl {
    std::string path;  // what is open: the requested path, or ":memory:" after a failure
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;

    ~Impl() { close(); }

    void close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        select = upsert = nullptr;
        sqlite3_close(db);  // the last connection folds the log into the file and removes it
        db = nullptr;
    }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    std::optional<OpenFailure> tryOpen(const std::string& file) {
        path = file;
        const int opened = sqlite3_open_v2(file.c_str(), &db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (opened != SQLITE_OK) return fail(opened, pathExists(file));
        sqlite3_extended_result_codes(db, 1);
        // Another copy of the game may be writing at the same moment; wait for it briefly.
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

        rows.clear();
        rc = runForText(db, "PRAGMA journal_mode=WAL", rows);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && needsTable)
            rc = sqlite3_exec(db,
                              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                              "type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
                              nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
        rc = sqlite3_prepare_v3(db, "SELECT type, value FROM prefs WHERE key = ?1", -1,
                                persistent, &select, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db,
                                    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                                    "value = excluded.value",
                                    -1, persistent, &upsert, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        if (sqlite3_db_readonly(db, "main") == 1)
            report("Preference file " + file + " is read-only; changes will not be kept");
        return std::nullopt;
    }

    std::optional<OpenFailure> fail(int rc, bool fileMayBeBlamed) {
        OpenFailure failure{fileMayBeBlamed && blamesTheFile(rc),
                            db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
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
            return OpenFailure{true, "it holds other tables (" + tables.front() +
                                         ") and no table prefs"};
        }
        needsTable = true;
        return std::nullopt;
    }

    void openOrRecover(const std::string& requested) {
        if (requested != kMemoryPath && openFileOrRecover(requested)) return;
        if (auto failure = tryOpen(kMemoryPath))
            report("Could not open an in-memory preference store: " + failure->reason);
    }

    // Returns false when the game has to go on with preferences kept in memory only.
    bool openFileOrRecover(const std::string& file) {
        const std::string inMemory = "; preferences are kept in memory for this session only";
        const fs::path folder = fs::path(file).parent_path();
        std::error_code ec;
        if (!folder.empty()) fs::create_directories(folder, ec);
        if (ec) {
            report("Could not create the folder " + folder.string() + " for preferences (" +
                   ec.message() + ")" + inMemory);
            return false;
        }
        auto failure = tryOpen(file);
        if (!failure) return true;
        if (!failure->fileIsBad) {
            report("Could not open preference file " + file + " (" + failure->reason + ")" +
                   inMemory);
            return false;
        }
        std::string moveError;
        const auto movedTo = moveAside(file, moveError);
        if (!movedTo) {
            report("Preference file " + file + " is unusable (" + failure->reason +
                   ") and could not be moved aside (" + moveError + ")" + inMemory);
            return false;
        }
        report("Preference file " + file + " is unusable (" + failure->reason + "); moved it to " +
               *movedTo + " and started with empty preferences");
        if (auto again = tryOpen(file)) {
            report("Could not create a fresh preference file " + file + " (" + again->reason +
                   ")" + inMemory);
            return false;
        }
        return true;
    }

    // Finds `key` stored with `type`; the statement is positioned on its row when true.
    bool find(const std::string& key, const char* type) {
        if (!select) return false;
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) {
            report("Could not read preference " + quoted(key) + " from " + path + ": " +
                   lastError());
            return false;
        }
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        return !type || (stored && std::string(stored) == type);
    }

    int valueType() const { return sqlite3_column_type(select, 1); }

    // Writes `key` with the value already bound to parameter 3 of the upsert statement.
    void write(const std::string& key, const char* type) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, type, -1, SQLITE_STATIC);
        if (sqlite3_step(upsert) != SQLITE_DONE)
            report("Could not save preference " + quoted(key) + " to " + path + ": " +
                   lastError());
    }
};

PrefStore::PrefStore(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
    impl_->openOrRecover(path);
}

PrefStore::~PrefStore() = default;

int PrefStore::getInt(const std::string& key, int fallback) const {
    if (!impl_->select) return fallback;
    StatementUse use{impl_->select};
    if (!impl_->find(key, kTypeInt) || impl_->valueType() != SQLITE_INTEGER) return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(impl_->select, 1);
    if (value < INT_MIN || value > INT_MAX) return fallback;  // not written by this game
    return static_cast<int>(value);
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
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
    if (!impl_->select) return fallback;
    StatementUse use{impl_->select};
    if (!impl_->find(key, kTypeString) || impl_->valueType() != SQLITE_TEXT) return fallback;
    const auto* text = static_cast<const char*>(sqlite3_column_blob(impl_->select, 1));
    const int size = sqlite3_column_bytes(impl_->select, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

void PrefStore::setInt(const std::string& key, int value) {
    if (!impl_->upsert) return;
    StatementUse use{impl_->upsert};
    sqlite3_bind_int64(impl_->upsert, 3, value);
    impl_->write(key, kTypeInt);
}

void PrefStore::setFloat(const std::string& key, float value) {
    if (!impl_->upsert) return;
    if (std::isnan(value)) {  // SQLite would store it as NULL, which no reader could tell apart
        report("Not saving preference " + quoted(key) + ": the value is not a number");
        return;
    }
    StatementUse use{impl_->upsert};
    sqlite3_bind_double(impl_->upsert, 3, static_cast<double>(value));
    impl_->write(key, kTypeFloat);
}

void PrefStore::setString(const std::string& key, const std::string& value) {
    if (!impl_->upsert) return;
    StatementUse use{impl_->upsert};
    sqlite3_bind_text(impl_->upsert, 3, value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    impl_->write(key, kTypeString);
}

bool PrefStore::hasKey(const std::string& key) const {
    if (!impl_->select) return false;
    StatementUse use{impl_->select};
    return impl_->find(key, nullptr);
}

void PrefStore::save() {
    if (!impl_->db) return;
    const int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                             nullptr, nullptr);
    // Busy means another copy of the game is reading; the writes are on disk in the log anyway.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        report("Could not sync preference file " + impl_->path + ": " + impl_->lastError());
}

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
