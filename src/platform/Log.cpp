#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/LogSinks.h"
#include "platform/Log.h"

namespace hb {

namespace {

constexpr std::size_t kCaptureLimit = 200000;

// Standard error when nothing asks for every line at once: the lines of a frame go out together
// at its end (a walking passenger's chatter otherwise costs a write to the terminal per line).
// Warnings and errors go out at once, with everything before them.
class FrameStderrSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    ~FrameStderrSink() override { flush_(); }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        pending_.append(formatted.data(), formatted.size());
        if (msg.level >= spdlog::level::warn || pending_.size() > (1u << 16)) flush_();
    }
    void flush_() override {
        if (pending_.empty()) return;
        std::fwrite(pending_.data(), 1, pending_.size(), stderr);
        std::fflush(stderr);
        pending_.clear();
    }

private:
    std::string pending_;
};

struct Hub {
    std::shared_ptr<spdlog::logger> logger;
    std::vector<std::string> captured;
    Hub() {
        const char* quiet = std::getenv("HAULBAY_QUIET");
        std::vector<spdlog::sink_ptr> sinks;
        if (!quiet || std::string(quiet) == "0") sinks.push_back(std::make_shared<FrameStderrSink>());
        logger = std::make_shared<spdlog::logger>("haulbay", sinks.begin(), sinks.end());
        logger->set_pattern("[%l] %v");
        logger->flush_on(spdlog::level::warn);
    }
};

Hub& hub() {
    static Hub h;
    return h;
}

void write(spdlog::level::level_enum level, const std::string& line) {
    Hub& h = hub();
    if (h.captured.size() >= kCaptureLimit) h.captured.erase(h.captured.begin(), h.captured.begin() + kCaptureLimit / 2);
    h.captured.push_back(line);
    // With nowhere to write (benchmarks, quiet tests) the logger would still stamp the line
    // with the time: the walkers log every step.
    if (!h.logger->sinks().empty()) h.logger->log(level, line);
}

}  // namespace

void Log::info(const std::string& line) { write(spdlog::level::info, line); }
void Log::warning(const std::string& line) { write(spdlog::level::warn, line); }
void Log::error(const std::string& line) { write(spdlog::level::err, line); }
const std::vector<std::string>& Log::captured() { return hub().captured; }
void Log::clearCaptured() { hub().captured.clear(); }
bool Log::contains(const std::string& line) {
    for (auto& l : hub().captured)
        if (l == line) return true;
    return false;
}

namespace engine {

void configureLog(bool toStderr, const std::string& filePath) {
    Hub& h = hub();
    std::vector<spdlog::sink_ptr> sinks;
    if (toStderr) sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_st>());
    if (!filePath.empty()) {
        try {
            std::filesystem::create_directories(std::filesystem::path(filePath).parent_path());
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_st>(filePath, true));
        } catch (const std::exception& e) {
            h.captured.push_back(std::string("Cannot open the log file: ") + e.what());
        }
    }
    h.logger = std::make_shared<spdlog::logger>("haulbay", sinks.begin(), sinks.end());
    h.logger->set_pattern("[%l] %v");
    h.logger->flush_on(spdlog::level::info);
}

void flushLog() { hub().logger->flush(); }

std::string defaultLogPath() {
    // Relative values are ignored, as the XDG base directory rules ask: the log never lands in
    // whatever folder the game was started from.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return (std::filesystem::path(state) / "haulbay" / "haulbay.log").string();
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return (std::filesystem::path(home) / ".local" / "state" / "haulbay" / "haulbay.log").string();
}

}  // namespace engine
}  // namespace hb
