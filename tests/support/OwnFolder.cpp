// Every run of the test program works inside a temporary folder of its own, removed when the
// run ends: whatever a test writes by a relative path, a save, a screenshot, a log, lands there
// and never in the build folder or the checkout. ::testing::TempDir() points there too, and the
// game programs the tests start inherit it as their working folder and their data and state
// folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class OwnFolder : public ::testing::Environment {
public:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/haulbay-tests-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        before_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        setenv("TEST_TMPDIR", (folder_ + "/").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
        setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::current_path(before_, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
    std::filesystem::path before_;
};

[[maybe_unused]] ::testing::Environment* const kOwnFolder = ::testing::AddGlobalTestEnvironment(new OwnFolder);

}  // namespace
