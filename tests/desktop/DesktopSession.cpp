/*
 * Runs a program on a virtual X display and drives it with synthetic input. VirtualScreen starts
 * Xvfb and learns its display number through a pipe; that name goes to the program's environment
 * and to XInput::open. GameProcess starts the program with its standard output on a pipe, hands
 * that output back line by line, and reaps the process. XInput finds the program's window by size,
 * and pointer positions are then relative to that window, so findWindow must succeed before
 * moveTo. Synthetic events wait in Xlib's buffer until flush. Both process owners end their child
 * when destroyed.
 */
#include "desktop/DesktopSession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

// Xlib keeps its connection caches to the end of the process; the game's own allocations are
// what the sanitizer is here for.
extern "C" const char* __lsan_default_suppressions() {
    // Each line names a library; a leak with that library in its allocation stack is not reported.
    return "leak:libX11.so\nleak:libxcb.so\nleak:libXtst.so\n";
}

namespace hb::test {

namespace {

// The result points into the strings' own buffers, so the words must outlive it and stay
// unchanged. The null at the end is what the exec calls stop at. Callers build it before fork, so
// the child need not allocate memory.
std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (auto& w : words) out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

// Signals the child and blocks until it is reaped, so no zombie remains. The pid is reset to -1,
// which makes a second call harmless. The guard matters because kill treats 0 and -1 as whole
// groups of processes.
void stop(pid_t& pid, int signal) {
    if (pid <= 0) return;
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace

VirtualScreen::~VirtualScreen() { stop(pid_, SIGTERM); }

bool VirtualScreen::installed() { return std::system("command -v Xvfb > /dev/null 2>&1") == 0; }

// With -displayfd the server picks a free display itself and reports it, so parallel runs do not
// compete for a fixed number. The pipe's write end stays open across exec for this.
bool VirtualScreen::start(int width, int height, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "no pipe for Xvfb's display number";
        return false;
    }
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     std::to_string(width) + "x" + std::to_string(height) + "x24",
                                     "-nolisten", "tcp"};
    auto argv = pointers(args);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, 0);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execvp("Xvfb", argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        error = "cannot start Xvfb";
        return false;
    }
    // Xvfb writes the display number it took once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Ends at the newline, at end of file or after 30 seconds without a byte. The parent has
    // closed its own write end, so an Xvfb that fails to start shows up at once as end of file.
    // The bytes "99" and a newline give ":99".
    while (::poll(&p, 1, 30000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not tell its display number";
        // SIGKILL cannot be ignored, so the wait inside stop will not hang on a server that failed
        // to answer.
        stop(pid_, SIGKILL);
        return false;
    }
    display_ = ":" + number;
    return true;
}

GameProcess::~GameProcess() {
    kill();
    if (out_ >= 0) ::close(out_);
}

// A true result means the fork worked, not that the program runs: if execve fails, the child exits
// with 127, which finish reports. execve does not search PATH, so the first argument must be a
// usable path.
bool GameProcess::start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                        const std::string& errorFile, std::string& error) {
    std::vector<std::string> words = args;
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Names are compared up to the equals sign, so an extra "DISPLAY=:99" replaces the
        // inherited DISPLAY instead of standing beside it as a second entry.
        for (const auto& extra : extraEnv) replaced = replaced || extra.substr(0, extra.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    auto argv = pointers(words);
    auto envp = pointers(env);
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "no pipe for the game's output";
        return false;
    }
    // If the file cannot be opened, the program simply keeps the parent's standard error.
    const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        if (errors >= 0) ::dup2(errors, 2);
        const int none = ::open("/dev/null", O_RDONLY);
        ::dup2(none, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (errors >= 0) ::close(errors);
    if (pid_ < 0) {
        ::close(fds[0]);
        error = "cannot start the game";
        return false;
    }
    out_ = fds[0];
    return true;
}

// Hands out buffered lines first, without waiting, so one read that brings three lines serves
// three calls. The wait applies to each poll, so output arriving without a newline starts it
// afresh.
GameProcess::Read GameProcess::readLine(std::string& line, int waitMs) {
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return Read::Line;
        }
        // A last line without a newline is still delivered once; the call after it returns Ended.
        if (ended_) {
            if (pending_.empty()) return Read::Ended;
            line = std::move(pending_);
            // A moved-from string has no guaranteed content, so it is cleared before the next call
            // tests it.
            pending_.clear();
            return Read::Line;
        }
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return Read::Nothing;
        char buffer[8192];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        // The loop goes round again after the end, so whatever is still buffered gets delivered.
        if (n <= 0) ended_ = true;
        else pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

// Blocks until the program exits, so its output should be read first: a program stuck on a full
// pipe does not exit. Returns -1 for death by signal or when the process was already reaped, for
// instance by kill.
int GameProcess::finish() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void GameProcess::kill() { stop(pid_, SIGKILL); }

struct XInput::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

XInput::XInput() : x_(std::make_unique<Connection>()) {}
// Defaulted here because the unique_ptr needs the complete Connection type to delete it.
XInput::~XInput() = default;

bool XInput::open(const std::string& display, std::string& error) {
    x_->display = XOpenDisplay(display.c_str());
    if (!x_->display) {
        error = "cannot connect to the X server at " + display;
        return false;
    }
    int event = 0, fault = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x_->display, &event, &fault, &major, &minor)) {
        error = "the X server has no XTEST extension";
        return false;
    }
    return true;
}

// Can be called repeatedly while the window is still to appear; once found, the origin is kept and
// not looked up again. Only direct children of the root are examined, and a window counts when it
// is viewable and has exactly the given size.
bool XInput::findWindow(int width, int height) {
    if (found_) return true;
    Display* d = x_->display;
    const Window root = DefaultRootWindow(d);
    Window rootBack = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &rootBack, &parent, &children, &count)) return false;
    for (unsigned i = 0; i < count && !found_; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width != width || a.height != height) continue;
        Window child = 0;
        // Turns the window's top left corner into root coordinates, the ones moveTo needs.
        XTranslateCoordinates(d, children[i], root, 0, 0, &originX_, &originY_, &child);
        found_ = true;
    }
    if (children) XFree(children);
    return found_;
}

void XInput::key(DriveKey key, bool down) {
    KeySym sym = XK_space;
    switch (key) {
        case DriveKey::Up: sym = XK_Up; break;
        case DriveKey::Down: sym = XK_Down; break;
        case DriveKey::Left: sym = XK_Left; break;
        case DriveKey::Right: sym = XK_Right; break;
        case DriveKey::Space: sym = XK_space; break;
    }
    // XTEST takes keycodes, which depend on the server's keyboard map, so the symbol is translated
    // through this connection.
    XTestFakeKeyEvent(x_->display, XKeysymToKeycode(x_->display, sym), down ? True : False, CurrentTime);
}

// Fractions are cut off before the origin is added: 12.7 in a window at 100 gives 112.
void XInput::moveTo(float x, float y) {
    XTestFakeMotionEvent(x_->display, DefaultScreen(x_->display), originX_ + static_cast<int>(x),
                         originY_ + static_cast<int>(y), CurrentTime);
}

void XInput::button(bool down) { XTestFakeButtonEvent(x_->display, 1, down ? True : False, CurrentTime); }

void XInput::flush() { XFlush(x_->display); }

}  // namespace hb::test
