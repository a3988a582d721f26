// The preference store on real files: what survives a reopen and a killed process, how keys and
// types are matched, and how a damaged file is moved aside without losing its bytes.
#include "engine/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using hb::engine::PrefStore;

namespace {

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Builds a database file with the given SQL, the way another program might have left it.
void writeDatabase(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every file in `folder` whose name starts with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// A fresh temporary folder per test, and the store's reports collected instead of printed.
class PrefStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "haulbay-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "prefs.sqlite").string();
        PrefStore::setReporter([this](const std::string& line) { reports.push_back(line); });
    }
    void TearDown() override {
        PrefStore::setReporter({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    std::string path;
    std::vector<std::string> reports;
};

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
    const std::string withZeroByte("a\0b", 3);
    {
        PrefStore store(path);
        store.setInt("Level", 7);
        store.setInt("Lowest", INT_MIN);
        store.setInt("Highest", INT_MAX);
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
    store.setString("Name", "12");
    EXPECT_EQ(store.getFloat("Level", 9.5f), 9.5f);
    EXPECT_EQ(store.getString("Level", "none"), "none");
    EXPECT_EQ(store.getInt("Volume", -1), -1);
    EXPECT_EQ(store.getString("Volume", "none"), "none");
    EXPECT_EQ(store.getInt("Name", -1), -1);
    EXPECT_EQ(store.getFloat("Name", 9.5f), 9.5f);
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
        for (;;) pause();
    }
    close(ready[1]);
    char signal = 0;
    const ssize_t got = read(ready[0], &signal, 1);
    close(ready[0]);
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

struct DamagedFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool withLog;  // a write-ahead log is left beside it
};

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
         for (std::size_t i = 100; i < 600 && i < bytes.size(); ++i) bytes[i] = '\x5a';
         writeBytes(f, bytes);
     },
     false},
    {"database with a damaged value page",
     [](const fs::path& f) {
         writeDatabase(f, kStoreHoldingSound);
         std::string bytes = readBytes(f);
         ASSERT_GE(bytes.size(), 8192u);
         for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\x5a';
         writeBytes(f, bytes);
     },
     false},
};

TEST_F(PrefStoreFile, DamagedFileIsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.name);
        reports.clear();
        fs::remove_all(folder);
        fs::create_directory(folder);
        damaged.make(path);
        const std::string original = readBytes(path);
        const std::string log = "log bytes of the damaged store";
        if (damaged.withLog) writeBytes(path + "-wal", log);

        {
            PrefStore store(path);
            EXPECT_FALSE(store.hasKey("Sound"));
            store.setInt("Sound", 2);
        }

        // The main file moved aside, told apart from the journal files moved beside it.
        const std::regex movedName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> movedMains;
        for (const auto& p : filesStartingWith(folder, "prefs.sqlite.corrupt-"))
            if (std::regex_match(p.filename().string(), movedName)) movedMains.push_back(p);
        ASSERT_EQ(movedMains.size(), 1u);
        const fs::path movedMain = movedMains[0];
        EXPECT_EQ(readBytes(movedMain), original);
        if (damaged.withLog) EXPECT_EQ(readBytes(movedMain.string() + "-wal"), log);

        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(path), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(movedMain.string()), std::string::npos) << reports[0];

        PrefStore reopened(path);
        EXPECT_EQ(reopened.getInt("Sound", 0), 2);
        EXPECT_EQ(reports.size(), 1u) << "the fresh store was refused again";
    }
}

std::string movedAsideName(const std::string& path, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".corrupt-" + stamp;
}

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
    bool foundCounted = false;
    for (const auto& name : earlier)
        foundCounted = foundCounted || readBytes(name + "-1") == "not a database";
    EXPECT_TRUE(foundCounted);
}

TEST_F(PrefStoreFile, FolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(path);
    writeBytes(fs::path(path) / "note.txt", "keep me");
    PrefStore store(path);
    store.setInt("Sound", 2);
    EXPECT_EQ(store.getInt("Sound", 0), 2);

    const auto moved = filesStartingWith(folder, "prefs.sqlite.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0] / "note.txt"), "keep me");
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PrefStoreFile, StoreThatCannotBeCreatedKeepsValuesInMemoryAndMovesNothing) {
    const fs::path blocker = folder / "blocker";
    writeBytes(blocker, "a file where a folder should be");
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
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        PrefStore store(path);  // waits for the lock, then gives up
        store.setInt("Sound", 3);
        EXPECT_EQ(store.getInt("Sound", 0), 3);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(filesStartingWith(folder, "prefs.sqlite.corrupt-").empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("in memory"), std::string::npos) << reports[0];
    EXPECT_EQ(readBytes(path), before);
    PrefStore store(path);
    EXPECT_EQ(store.getInt("Sound", 0), 2);
}

TEST_F(PrefStoreFile, MemoryStoreWritesNoFile) {
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    {
        PrefStore store(":memory:");
        store.setInt("Sound", 2);
        EXPECT_EQ(store.getInt("Sound", 0), 2);
        store.save();
    }
    EXPECT_TRUE(fs::is_empty(folder));
    fs::current_path(before);
    EXPECT_TRUE(reports.empty());
}

// Sets environment variables for one scope and puts the old values back.
class EnvironmentOverride {
public:
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        apply(name, value);
    }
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
    const Case cases[] = {
        {"/data/user", "/data/user/haulbay/prefs.sqlite"},
        {"/data/user/", "/data/user/haulbay/prefs.sqlite"},
        {std::nullopt, "/home/ayla/.local/share/haulbay/prefs.sqlite"},
        {"", "/home/ayla/.local/share/haulbay/prefs.sqlite"},
        {"relative/data", "/home/ayla/.local/share/haulbay/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        EnvironmentOverride environment;
        environment.set("HOME", "/home/ayla");
        environment.set("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(fs::path(PrefStore::defaultPath()).lexically_normal(),
                  fs::path(c.expected).lexically_normal());
    }
}

}  // namespace
