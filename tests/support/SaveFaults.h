#pragma once
// Faults a save meets on a player's machine, for the tests of the preference store and of the
// game events that write it: a game killed between two commits, and a save that an ordinary
// user may not write (the tests may run as root, who can write anything).
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hb::test {

// ---- killed between commits ----
// In a forked child: every SQLite connection opened after installCommitKiller() counts its
// commits once armed, and the process is killed (SIGKILL) as the n-th begins. Every commit
// before it is on the disk; the n-th and everything after never happen.
inline int& commitsBeforeKill() {
    static int left = 0;
    return left;
}
inline int killAtArmedCommit(void*) {
    if (commitsBeforeKill() > 0 && --commitsBeforeKill() == 0) std::raise(SIGKILL);
    return 0;
}
inline int attachCommitKiller(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, killAtArmedCommit, nullptr);
    return SQLITE_OK;
}
inline void installCommitKiller() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(attachCommitKiller)); }
inline void killAtCommit(int nth) { commitsBeforeKill() = nth; }

struct ChildEnd {
    bool killed = false;
    int exitCode = -1;
};

// Runs `body` in a forked child, which exits 0 when the body returns.
inline ChildEnd runInChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    ChildEnd end;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return end;
    end.killed = WIFSIGNALED(status);
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

// ---- an ordinary user ----
constexpr uid_t kOrdinaryUser = 65534;  // nobody
constexpr gid_t kOrdinaryGroup = 65534;

inline bool runningAsRoot() { return geteuid() == 0; }

// Hands a file or folder the tests made to the user that runOrdinary runs as.
inline void giveToOrdinaryUser(const std::string& path) {
    if (runningAsRoot() && chown(path.c_str(), kOrdinaryUser, kOrdinaryGroup) != 0) std::perror(path.c_str());
}

// Runs `body` in a forked child as an ordinary user and returns what it wrote into its text.
inline std::string runOrdinary(const std::function<void(std::string&)>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (runningAsRoot() && (setgroups(0, nullptr) != 0 || setgid(kOrdinaryGroup) != 0 ||
                                setuid(kOrdinaryUser) != 0))
            _exit(3);
        std::string out;
        body(out);
        const char* data = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            const ssize_t wrote = write(pipeEnds[1], data, left);
            if (wrote <= 0) break;
            data += wrote;
            left -= static_cast<std::size_t>(wrote);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (the child failed)";
    return out;
}

}  // namespace hb::test
