// The preference store on real files: what survives a reopen and a killed process, how keys and
// types are matched, how a damaged file is moved aside without losing its bytes while nothing
// else is ever moved, what a session keeps when the save refuses its writes, the writes of one
// batch landing together, and one copy of the game per save.
#include "engine/PrefStore.h"
#include "support/SaveFaults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using hb::engine::PrefStore;

namespace {

// Reads without newline translation, so comparisons hold byte for byte. A file that cannot be
// opened gives an empty string instead of an error, which lets a test probe names that may not
// exist.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends, and the bytes can be read back on the next line.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Builds a database file with the given SQL, the way another program might have left it.
void writeDatabase(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A fatal assertion leaves only the function it stands in, so a failure here is recorded while
    // the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every file in `folder` whose name starts with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    // Looks at direct entries only, in no fixed order. Searching backwards from position 0 can
    // match nowhere but at the start, so the test below means "starts with".
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// A fresh temporary folder per test, and the store's reports collected instead of printed.
class PrefStoreFile : public ::testing::Test {
protected:
    // The reporter belongs to PrefStore as a whole, not to one store, so it is installed before
    // the test body opens a store. Reports made while opening are then caught too.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "haulbay-prefs-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and afterwards
        // that buffer holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "prefs.sqlite").string();
        PrefStore::setReporter([this](const std::string& line) { reports.push_back(line); });
    }
    void TearDown() override {
        // The installed reporter captures this fixture, so it is taken out before the fixture
        // object is destroyed.
        PrefStore::setReporter({});
        std::error_code ec;
        // The overload with an error code does not throw for a file system error, so a failed
        // cleanup cannot fail the test.
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    std::string path;
    // One entry per report. Tests compare the size with 1 to show that a problem was told once,
    // however many writes ran into it.
    std::vector<std::string> reports;
};

// Neither "data" nor "haulbay" exists yet, so the constructor has to create both levels. The file
// must be there before the first write, and reading absent keys must neither create them nor
// report anything.
TEST_F(PrefStoreFile, FreshStoreInMissingFolderReadsEachFallback) {
    path = (folder / "data" / "haulbay" / "prefs.sqlite").string();
    PrefStore store(path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(store.getInt("Sound", 1), 1);
    EXPECT_EQ(store.getFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(store.getString("PlayerName", "Driver"), "Driver");
    EXPECT_FALSE(store.hasKey("Sound"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefStoreFile, ValuesSurviveCloseAndReopen) {
    // The explicit length keeps the zero byte and the "b"; built from the bare literal, the string
    // would end after "a".
    const std::string withZeroByte("a\0b", 3);
    {
        PrefStore store(path);
        store.setInt("Level", 7);
        store.setInt("Lowest", INT_MIN);
        store.setInt("Highest", INT_MAX);
        // Floats are compared exactly after the reopen. 0.1f has no exact binary form and
        // FLT_TRUE_MIN is the smallest subnormal, so a store that rounded on the way to disk would
        // fail here.
        store.setFloat("Volume", 0.1f);
        store.setFloat("Tiny", FLT_TRUE_MIN);
        store.setFloat("Far", -std::numeric_limits<float>::infinity());
        store.setString("Empty", "");
        store.setString("Name", "Kübra 🚚");
        store.setString("Raw", withZeroByte);
        store.setInt("Rewritten", 1);
        store.setInt("Rewritten", 5);
    }
    PrefStore store(path);
    EXPECT_EQ(store.getInt("Level", 0), 7);
    EXPECT_EQ(store.getInt("Lowest", 0), INT_MIN);
    EXPECT_EQ(store.getInt("Highest", 0), INT_MAX);
    EXPECT_EQ(store.getFloat("Volume", 0), 0.1f);
    EXPECT_EQ(store.getFloat("Tiny", 0), FLT_TRUE_MIN);
    EXPECT_EQ(store.getFloat("Far", 0), -std::numeric_limits<float>::infinity());
    // The fallback differs from the stored value on purpose: only then does an empty result show
    // that the key was found.
    EXPECT_EQ(store.getString("Empty", "fallback"), "");
    EXPECT_TRUE(store.hasKey("Empty"));
    EXPECT_EQ(store.getString("Name", ""), "Kübra 🚚");
    EXPECT_EQ(store.getString("Raw", ""), withZeroByte);
    EXPECT_EQ(store.getInt("Rewritten", 0), 5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefStoreFile, KeysMatchExactlyIncludingCase) {
    {
        PrefStore store(path);
        store.setInt("Sound", 2);
        store.setInt("sound", 7);
    }
    // Reads go through a second store, so the keys are matched against what reached the file
    // rather than what the first store might remember.
    PrefStore store(path);
    EXPECT_EQ(store.getInt("Sound", 0), 2);
    EXPECT_EQ(store.getInt("sound", 0), 7);
    EXPECT_EQ(store.getInt("SOUND", -1), -1);
    EXPECT_EQ(store.getInt("Sound ", -1), -1);
    EXPECT_FALSE(store.hasKey("SOUND"));
}

TEST_F(PrefStoreFile, KeyStoredWithAnotherTypeReadsFallback) {
    PrefStore store(path);
    store.setInt("Level", 3);
    store.setFloat("Volume", 0.5f);
    // "12" would parse as a number, so the int and float reads below show that stored text is
    // never converted: they give -1 and 9.5, not 12.
    store.setString("Name", "12");
    EXPECT_EQ(store.getFloat("Level", 9.5f), 9.5f);
    EXPECT_EQ(store.getString("Level", "none"), "none");
    EXPECT_EQ(store.getInt("Volume", -1), -1);
    EXPECT_EQ(store.getString("Volume", "none"), "none");
    EXPECT_EQ(store.getInt("Name", -1), -1);
    EXPECT_EQ(store.getFloat("Name", 9.5f), 9.5f);
    // hasKey asks about the key alone, so it is true even where a read with the wrong type gives
    // the fallback.
    EXPECT_TRUE(store.hasKey("Name"));

    // Writing another type replaces the value and its type.
    store.setString("Level", "three");
    EXPECT_EQ(store.getInt("Level", -1), -1);
    EXPECT_EQ(store.getString("Level", ""), "three");
}

TEST_F(PrefStoreFile, NotANumberIsRefusedAndKeepsTheOldValue) {
    PrefStore store(path);
    store.setFloat("Volume", 0.5f);
    store.setFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.getFloat("Volume", 0), 0.5f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"Volume\""), std::string::npos) << reports[0];
}

// Parent and child meet over a pipe: the child sends one byte once both writes have returned, and
// the parent kills it only after reading that byte. The store is opened after the fork, so no
// SQLite connection is shared between the two processes.
TEST_F(PrefStoreFile, WriteByKilledProcessIsThereOnReopen) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes, says so, and waits to be killed with the store still open.
        close(ready[0]);
        PrefStore store(path);
        store.setInt("Sound", 2);
        store.setString("LastVehicle", "Bus");
        const char done = 'w';
        if (write(ready[1], &done, 1) != 1) _exit(1);
        // The child never leaves this scope, so the store's destructor does not run and nothing is
        // closed in an orderly way.
        for (;;) pause();
    }
    // The parent gives up its own write end first. If it kept it, a child that died early would
    // leave the read waiting for ever instead of returning 0 at end of file.
    close(ready[1]);
    char signal = 0;
    const ssize_t got = read(ready[0], &signal, 1);
    close(ready[0]);
    // The child is killed and reaped before any assertion can leave the test, so a failure leaves
    // no paused process behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child did not finish writing";
    ASSERT_TRUE(WIFSIGNALED(status));
    // The log was never folded back by a clean close: the reopen has to replay it.
    EXPECT_TRUE(fs::exists(path + "-wal"));

    PrefStore store(path);
    EXPECT_EQ(store.getInt("Sound", 0), 2);
    EXPECT_EQ(store.getString("LastVehicle", ""), "Bus");
    EXPECT_TRUE(reports.empty());
}

// The store stays open while its main file is copied, so no closing step can do the work for
// save(): the values must have left the log by the time it returns.
TEST_F(PrefStoreFile, SaveLeavesEverythingInTheMainFile) {
    PrefStore store(path);
    store.setInt("Level", 4);
    store.setString("Name", "Ayla");
    store.save();
    // A copy of the main file alone, without its log, must hold the values.
    const std::string copy = (folder / "copy.sqlite").string();
    fs::copy_file(path, copy);
    PrefStore copied(copy);
    EXPECT_EQ(copied.getInt("Level", 0), 4);
    EXPECT_EQ(copied.getString("Name", ""), "Ayla");
}

// The fixed seed gives the same bytes on every run, so a failure with them can be repeated.
std::string randomBytes(std::size_t count) {
    std::mt19937 random(42);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A good store in 4 KiB pages: page 1 holds the schema, page 2 the rows.
const char* const kStoreHoldingSound =
    "PRAGMA page_size=4096; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID; "
    "INSERT INTO prefs VALUES ('Sound', 'int', 2)";

// One way to spoil a save. `make` is given the path where the store will look and leaves the
// damaged file there.
struct DamagedFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool withLog;  // a write-ahead log is left beside it
};

// Three kinds of damage: content that is no database at all, sound SQLite files whose tables are
// not the store's, and a file with the right table but overwritten pages. The cases run in this
// order, each in an emptied folder.
const DamagedFile kDamagedFiles[] = {
    {"text", [](const fs::path& f) { writeBytes(f, "Sound=2\nVolume=0.5\n"); }, false},
    {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(8192)); }, false},
    {"random bytes with a log", [](const fs::path& f) { writeBytes(f, randomBytes(4096)); },
     true},
    {"another program's database",
     [](const fs::path& f) { writeDatabase(f, "CREATE TABLE scores (name TEXT, points INT)"); },
     false},
    {"table with other columns",
     [](const fs::path& f) { writeDatabase(f, "CREATE TABLE prefs (name TEXT, v INT)"); },
     false},
    {"database with a damaged schema page",
     [](const fs::path& f) {
         writeDatabase(f, kStoreHoldingSound);
         std::string bytes = readBytes(f);
         // SQLite's file header fills the first 100 bytes. Starting just behind it leaves the file
         // recognisable as a database, so the fault shows only when the schema is read.
         for (std::size_t i = 100; i < 600 && i < bytes.size(); ++i) bytes[i] = '\x5a';
         writeBytes(f, bytes);
     },
     false},
    {"database with a damaged value page",
     [](const fs::path& f) {
         writeDatabase(f, kStoreHoldingSound);
         std::string bytes = readBytes(f);
         // Two pages of 4096 bytes make 8192, so this guarantees that page 2 exists before the
         // loop writes into it.
         ASSERT_GE(bytes.size(), 8192u);
         // Overwrites bytes 4096 to 4159, the beginning of page 2. Header and schema stay whole,
         // so the damage can be met only by reading the rows.
         for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\x5a';
         writeBytes(f, bytes);
     },
     false},
};

TEST_F(PrefStoreFile, DamagedFileIsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.name);
        // Reports and folder start empty for each case, so the counts of one below belong to this
        // case alone.
        reports.clear();
        fs::remove_all(folder);
        fs::create_directory(folder);
        damaged.make(path);
        // Taken after the damage is done and before a store sees the file, as the reference for
        // the moved copy.
        const std::string original = readBytes(path);
        const std::string log = "log bytes of the damaged store";
        if (damaged.withLog) writeBytes(path + "-wal", log);

        {
            PrefStore store(path);
            // Two of the damaged files did hold "Sound", so a false here shows that the store
            // started afresh rather than salvaging rows.
            EXPECT_FALSE(store.hasKey("Sound"));
            store.setInt("Sound", 2);
        }

        // The main file moved aside, told apart from the journal files moved beside it.
        const std::regex movedName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
        // The pattern allows a date, a time and an optional counter, and must match the whole
        // name. A name ending in "-120000-1" is counted as a main file, one ending in
        // "-120000-wal" is not.
        std::vector<fs::path> movedMains;
        for (const auto& p : filesStartingWith(folder, "prefs.sqlite.corrupt-"))
            if (std::regex_match(p.filename().string(), movedName)) movedMains.push_back(p);
        ASSERT_EQ(movedMains.size(), 1u);
        const fs::path movedMain = movedMains[0];
        EXPECT_EQ(readBytes(movedMain), original);
        // SQLite finds a log by the database's name plus "-wal", so the log has to follow the main
        // file under its new name to stay paired with it.
        if (damaged.withLog) EXPECT_EQ(readBytes(movedMain.string() + "-wal"), log);

        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(path), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(movedMain.string()), std::string::npos) << reports[0];

        // The first store is closed by now. Opening the path again with the report count still at
        // 1 shows that the replacement is itself a valid store.
        PrefStore reopened(path);
        EXPECT_EQ(reopened.getInt("Sound", 0), 2);
        EXPECT_EQ(reports.size(), 1u) << "the fresh store was refused again";
    }
}

// Builds the name the store is expected to choose: local time to the second behind ".corrupt-".
// The stamp takes 15 characters and a terminator, well within the buffer.
std::string movedAsideName(const std::string& path, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".corrupt-" + stamp;
}

// The name depends on the second in which the store opens, which the test cannot know exactly.
// Occupying three seconds in a row makes a clash certain as long as the store opens within them,
// and the store must then add "-1".
TEST_F(PrefStoreFile, EarlierMovedAsideFileIsNeverOverwritten) {
    // Files already moved aside in this second and the next two, as after a quick restart.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> earlier;
    for (int second = 0; second < 3; ++second) {
        earlier.push_back(movedAsideName(path, now + second));
        writeBytes(earlier.back(), "earlier " + std::to_string(second));
    }
    writeBytes(path, "not a database");

    PrefStore store(path);

    for (int second = 0; second < 3; ++second)
        EXPECT_EQ(readBytes(earlier[second]), "earlier " + std::to_string(second));
    // Any of the three names may have been the one that clashed, so each is tried with "-1". Those
    // that do not exist read as empty and do not match.
    bool foundCounted = false;
    for (const auto& name : earlier)
        foundCounted = foundCounted || readBytes(name + "-1") == "not a database";
    EXPECT_TRUE(foundCounted);
}

// What stands at the save path but is no damaged database: SQLite never opened it, so nothing
// is known to be wrong with it, and it stays exactly where and as it is.
struct NotAStore {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Only a part of the report line, searched for within it.
    const char* told;  // in the report
};

const NotAStore kNotAStore[] = {
    {"folder with the player's files",
     [](const fs::path& p) {
         fs::create_directory(p);
         writeBytes(p / "note.txt", "keep me");
     },
     "is a folder"},
    {"empty folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
    {"named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
};

TEST_F(PrefStoreFile, WhatIsNotADamagedStoreIsNeverMovedAsideAndTheSessionKeepsItsWrites) {
    for (const NotAStore& thing : kNotAStore) {
        SCOPED_TRACE(thing.name);
        reports.clear();
        fs::remove_all(folder);
        fs::create_directory(folder);
        thing.make(path);
        // symlink_status looks at the entry itself without opening it. That matters for the named
        // pipe, where a plain open for reading would block until a writer came.
        const auto typeBefore = fs::symlink_status(path).type();
        {
            PrefStore store(path);
            store.setInt("Sound", 2);
            store.setInt("Music", 1);
            EXPECT_EQ(store.getInt("Sound", 0), 2);
            EXPECT_EQ(store.getInt("Music", 0), 1);
            EXPECT_FALSE(store.saveProblem().empty());
            // A save that cannot be used is a different state from one held by another copy:
            // saveProblem() is filled while inUse() stays false.
            EXPECT_FALSE(store.inUse());
        }
        // The dot at the end of the prefix excludes the thing at "prefs.sqlite" itself and catches
        // any name made by adding ".corrupt-" to it.
        EXPECT_TRUE(filesStartingWith(folder, "prefs.sqlite.").empty());
        EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
        if (fs::exists(fs::path(path) / "note.txt")) EXPECT_EQ(readBytes(fs::path(path) / "note.txt"), "keep me");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(path), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(thing.told), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("in memory"), std::string::npos) << reports[0];
    }
}

// A save the player may read but not write, or not even read, as an ordinary user meets it.
struct GuardedSave {
    const char* name;
    fs::perms folderMode;
    fs::perms fileMode;
    int soundRead;  // what the store reads of the saved 2 (0: the file cannot be read)
    // The whole text saveProblem() must return, not just a part of it.
    const char* told;
};

// Mode 0755: the owner may change the folder, others may enter and list it.
constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
// Mode 0500: files inside can be reached and opened, but none can be created, so SQLite cannot put
// a journal or log beside the save.
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kReadOnly = fs::perms::owner_read;

// Where file and folder are both read-only, the file is the one named, so the order of the store's
// checks shows in the third case.
const GuardedSave kGuardedSaves[] = {
    {"read-only file", kOpen, kReadOnly, 2, "the save file is read-only"},
    {"read-only folder", kReadOnlyFolder, kReadWrite, 2, "the save folder is read-only"},
    {"read-only file in a read-only folder", kReadOnlyFolder, kReadOnly, 2, "the save file is read-only"},
    {"file without permission to read", kOpen, fs::perms::none, 0, "the save file cannot be read"},
};

TEST_F(PrefStoreFile, ASaveThatCannotBeWrittenIsStillReadAndTheSessionKeepsItsWrites) {
    const fs::path saves = folder / "saves";
    const std::string save = (saves / "prefs.sqlite").string();
    for (const GuardedSave& guarded : kGuardedSaves) {
        SCOPED_TRACE(guarded.name);
        fs::remove_all(saves);
        fs::create_directory(saves);
        // mkdtemp makes the folder for its owner alone. Without this, another user could not even
        // reach the saves folder inside it.
        fs::permissions(folder, kOpen);
        {
            PrefStore store(save);
            store.setInt("Sound", 2);
        }
        // Read after the store above has closed, so this is the settled content the guarded
        // session must leave untouched.
        const std::string bytes = readBytes(save);
        hb::test::giveToOrdinaryUser(saves);
        hb::test::giveToOrdinaryUser(save);
        fs::permissions(save, guarded.fileMode);
        fs::permissions(saves, guarded.folderMode);

        // Permission bits do not hold back a superuser, so the store is opened through runOrdinary
        // and its findings come back as one line. For the read-only file that is "2 3 1 | the save
        // file is read-only | 1 | " and then the report: the value read, the two values written,
        // the problem, the number of reports.
        const std::string seen = hb::test::runOrdinary([&](std::string& out) {
            std::vector<std::string> told;
            PrefStore::setReporter([&](const std::string& line) { told.push_back(line); });
            PrefStore store(save);
            out += std::to_string(store.getInt("Sound", 0));
            store.setInt("Sound", 3);
            store.setInt("Music", 1);
            out += " " + std::to_string(store.getInt("Sound", 0)) + " " + std::to_string(store.getInt("Music", 0));
            out += " | " + store.saveProblem() + " | " + std::to_string(told.size());
            for (const auto& line : told) out += " | " + line;
        });
        // Cuts the line before its second separator: the inner find gives the first " | ", and the
        // search goes on 3 characters later. What remains is the three values and the problem,
        // compared as a whole.
        EXPECT_EQ(seen.substr(0, seen.find(" | ", seen.find(" | ") + 3)),
                  std::to_string(guarded.soundRead) + " 3 1 | " + guarded.told)
            << seen;
        EXPECT_NE(seen.find(" | 1 | "), std::string::npos) << "told once: " << seen;

        // The modes are opened again so that the checks below can list and read, and so that the
        // next round can delete the folder.
        fs::permissions(saves, kOpen);
        fs::permissions(save, kReadWrite);
        EXPECT_TRUE(filesStartingWith(saves, "prefs.sqlite.corrupt-").empty());
        // The session saw 3 and 1 for its own writes, yet the file is the same to the byte: they
        // lived in memory only.
        EXPECT_EQ(readBytes(save), bytes);
    }
}

TEST_F(PrefStoreFile, AWriteTheFileRefusesIsKeptForTheSessionToldOnceAndSavedWhenItCan) {
    PrefStore store(path);
    store.setInt("Sound", 2);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Holds the write lock from a second connection until the ROLLBACK below, so the store's next
    // two writes are refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setInt("Sound", 3);  // waits for the other program, then gives up
    store.setInt("Music", 1);
    EXPECT_EQ(store.getInt("Sound", 0), 3);
    EXPECT_EQ(store.getInt("Music", 0), 1);
    EXPECT_FALSE(store.saveProblem().empty());
    // Two writes were refused, but the player is told once.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("in memory"), std::string::npos) << reports[0];

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.setInt("Quality", 2);  // the file takes writes again: what waited goes with it
    PrefStore::setReporter({});
    {
        sqlite3* reader = nullptr;
        // A connection of its own shows what is really in the database; asking the store could
        // return values it merely remembers.
        ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
        std::vector<std::string> rows;
        // The callback runs once per row with a single "key=value" column; returning 0 lets the
        // query go on.
        sqlite3_exec(
            reader, "SELECT key || '=' || value FROM prefs ORDER BY key",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(reader);
        // "Sound" must be 3, the value that waited, and not the 2 saved before the lock. "Music"
        // was written only while the file was locked, so its presence shows that waiting writes
        // were carried over by the write of "Quality".
        EXPECT_EQ(rows, (std::vector<std::string>{"Music=1", "Quality=2", "Sound=3"}));
    }
}

// One game event writes the reward and the unlock; the game is killed as the second commit
// would begin.
TEST_F(PrefStoreFile, TheWritesOfOneBatchLandTogetherWhenTheGameIsKilled) {
    struct Case {
        bool batched;
        bool killed;
        int unlockOnDisk;
    };
    // Batched, both writes share one commit, the second never comes, and the child ends by itself
    // with the unlock saved. One by one, the cash is the first commit and the unlock would be the
    // second, so the child dies with 1000 on disk and the unlock still 0.
    for (const Case c : {Case{true, false, 1}, Case{false, true, 0}}) {
        SCOPED_TRACE(c.batched ? "in a batch" : "one by one (the kill lands between them)");
        fs::remove_all(folder);
        fs::create_directory(folder);
        const auto end = hb::test::runInChild([&] {
            hb::test::installCommitKiller();
            PrefStore store(path);
            // Set once the store is open, so that the commits to count are those of the writes
            // below.
            hb::test::killAtCommit(2);
            if (c.batched) store.beginBatch();
            store.setInt("PLAYER_CASH", 1000);
            store.setInt("levelTwo", 1);
            if (c.batched) store.endBatch();
        });
        EXPECT_EQ(end.killed, c.killed);
        PrefStore store(path);
        EXPECT_EQ(store.getInt("PLAYER_CASH", 0), 1000);
        EXPECT_EQ(store.getInt("levelTwo", 0), c.unlockOnDisk);
    }
}

// Another program pays 5000 while the game pays its 1000: neither payment may be lost.
TEST_F(PrefStoreFile, AValueReadAndWrittenBackInABatchKeepsAnotherWritersChange) {
    PrefStore store(path);
    // Creates the row first, since the other program's UPDATE changes only a row that exists.
    store.setInt("PLAYER_CASH", 0);
    std::promise<void> holding;
    std::thread other([&] {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "BEGIN IMMEDIATE; UPDATE prefs SET value = value + 5000 WHERE key = 'PLAYER_CASH'",
                     nullptr, nullptr, nullptr);
        // Signals that the write lock is held. The pause that follows keeps it held long enough
        // for beginBatch() to run into it.
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    // Without this wait the batch might start before the other program has its lock, and the two
    // would never overlap.
    holding.get_future().wait();
    store.beginBatch();  // waits for the other program's commit
    // The read has to come after beginBatch(): it then sees the committed 5000 and writes 6000.
    // Read before the batch, it would have given 0, and writing 1000 would have wiped out the
    // other payment.
    store.setInt("PLAYER_CASH", store.getInt("PLAYER_CASH", 0) + 1000);
    store.endBatch();
    other.join();
    EXPECT_EQ(store.getInt("PLAYER_CASH", 0), 6000);
    // Waiting for a lock that is released in time is no refusal, so nothing is reported.
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefStoreFile, ASecondCopyOnTheSameSaveIsTurnedAwayAndTouchesNothing) {
    PrefStore first(path);
    first.setInt("PLAYER_CASH", 1000);
    {
        PrefStore second(path);
        EXPECT_TRUE(second.inUse());
        EXPECT_EQ(second.getInt("PLAYER_CASH", 0), 0);  // it read nothing of the save
        // This write must not reach the save: the first copy still reads 1000 at the end.
        second.setInt("PLAYER_CASH", 5);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("in use by another copy"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(path), std::string::npos) << reports[0];
    }
    // The first copy goes on writing after the second has come and gone, and its hold on the save
    // is unaffected.
    first.setInt("levelTwo", 1);
    EXPECT_FALSE(first.inUse());
    EXPECT_EQ(first.getInt("PLAYER_CASH", 0), 1000);
    EXPECT_EQ(filesStartingWith(folder, "prefs.sqlite.corrupt-").size(), 0u);
}

TEST_F(PrefStoreFile, TheSaveIsFreeAgainOnceTheCopyHoldingItHasClosedIt) {
    { PrefStore first(path); first.setInt("PLAYER_CASH", 1000); }
    // The first store was destroyed at the end of its block, which must release the save even
    // though this process is still running.
    PrefStore next(path);
    EXPECT_FALSE(next.inUse());
    EXPECT_EQ(next.getInt("PLAYER_CASH", 0), 1000);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefStoreFile, StoreThatCannotBeCreatedKeepsValuesInMemoryAndMovesNothing) {
    const fs::path blocker = folder / "blocker";
    writeBytes(blocker, "a file where a folder should be");
    // The path leads through a regular file, so the folder it needs can neither be found nor
    // created.
    path = (blocker / "prefs.sqlite").string();

    PrefStore store(path);
    store.setInt("Sound", 2);
    EXPECT_EQ(store.getInt("Sound", 0), 2);
    EXPECT_EQ(readBytes(blocker), "a file where a folder should be");
    EXPECT_TRUE(filesStartingWith(folder, "blocker.corrupt-").empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("in memory"), std::string::npos) << reports[0];
}

TEST_F(PrefStoreFile, StoreLockedByAnotherProgramIsNotMovedAside) {
    {
        PrefStore store(path);
        store.setInt("Sound", 2);
    }
    const std::string before = readBytes(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In SQLite's exclusive locking mode a connection keeps its locks between transactions, and a
    // database with a write-ahead log is closed to other readers as well. The store therefore
    // meets a sound save that it cannot even read, which must not be taken for damage.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        PrefStore store(path);  // waits for the lock, then gives up
        store.setInt("Sound", 3);
        EXPECT_EQ(store.getInt("Sound", 0), 3);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // Closing matters as well as the ROLLBACK: in exclusive locking mode the locks are given up
    // only with the connection, and the store below needs them free.
    sqlite3_close(other);

    EXPECT_TRUE(filesStartingWith(folder, "prefs.sqlite.corrupt-").empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("in memory"), std::string::npos) << reports[0];
    EXPECT_EQ(readBytes(path), before);
    PrefStore store(path);
    // The 3 was kept for that session alone; the file still has the earlier 2.
    EXPECT_EQ(store.getInt("Sound", 0), 2);
}

TEST_F(PrefStoreFile, MemoryStoreWritesNoFile) {
    const fs::path before = fs::current_path();
    // If ":memory:" were taken for a file name, the file would appear in the working folder.
    // Working inside the empty test folder makes such a file visible to the check below.
    fs::current_path(folder);
    {
        PrefStore store(":memory:");
        store.setInt("Sound", 2);
        EXPECT_EQ(store.getInt("Sound", 0), 2);
        store.save();
    }
    EXPECT_TRUE(fs::is_empty(folder));
    // The working folder is shared by the whole process, and this one is about to be deleted by
    // TearDown.
    fs::current_path(before);
    EXPECT_TRUE(reports.empty());
}

// Sets environment variables for one scope and puts the old values back.
class EnvironmentOverride {
public:
    // The old value is copied before the change, because the pointer from getenv may no longer be
    // valid after setenv or unsetenv.
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // An absent variable is kept as nullopt, apart from an empty one, so that it is unset
        // again rather than set to "".
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        apply(name, value);
    }
    // Undoes the changes newest first. If one name was set twice, its original value is put back
    // last and stays.
    ~EnvironmentOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PrefStoreDefaultPath, FollowsTheDataHomeThenTheHomeFolder) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    // Only an absolute data home counts. Unset, empty and relative values all lead to
    // ".local/share" under HOME, and a trailing slash makes no difference.
    const Case cases[] = {
        {"/data/user", "/data/user/haulbay/prefs.sqlite"},
        {"/data/user/", "/data/user/haulbay/prefs.sqlite"},
        {std::nullopt, "/home/ayla/.local/share/haulbay/prefs.sqlite"},
        {"", "/home/ayla/.local/share/haulbay/prefs.sqlite"},
        {"relative/data", "/home/ayla/.local/share/haulbay/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        // Lives for one round of the loop, so each case starts from the real environment and a
        // failure leaves nothing changed for later tests.
        EnvironmentOverride environment;
        environment.set("HOME", "/home/ayla");
        environment.set("XDG_DATA_HOME", c.dataHome);
        // Both sides are normalised, so a doubled slash, as from "/data/user/" joined with
        // "/haulbay", does not count as a difference.
        EXPECT_EQ(fs::path(PrefStore::defaultPath()).lexically_normal(),
                  fs::path(c.expected).lexically_normal());
    }
}

}  // namespace
