/*
 * Starts a helper program and leaves a detached thread waiting on its process id, so the caller
 * does not block while the helper runs.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/services/AppServices.h"

extern char** environ;

namespace hb::engine {

bool spawnDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "nothing to start";
        return false;
    }
    // posix_spawnp wants a null-terminated array of mutable pointers; these borrow argv's strings,
    // which outlive the call.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        // The error number is the return value here, not errno.
        error = std::strerror(rc);
        return false;
    }
    // Reap it whenever it ends, so no finished helper lingers while the game runs.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace hb::engine
