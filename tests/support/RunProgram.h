#pragma once
// Runs a shell line that starts the game program (or anything else) and collects what it
// printed on both streams, with its exit code: how the tests drive the real `haulbay` binary.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace hb::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when it could not start or did not exit normally
    std::string output;
};

inline ProgramRun runCommand(const std::string& line) {
    ProgramRun run;
    FILE* pipe = popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace hb::test
