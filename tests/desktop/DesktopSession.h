#pragma once
// What a player at the desktop needs around the game: an X screen of its own (Xvfb), the game
// started on it with its output read line by line, and a keyboard and mouse that the X server
// itself delivers to the game's window (the XTEST extension), as a real player's would be.
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace hb::test {

// An Xvfb screen on a free display number, stopped again when this goes.
class VirtualScreen {
public:
    ~VirtualScreen();
    static bool installed();
    bool start(int width, int height, std::string& error);
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The game program with its standard output on a pipe; its errors go to a file.
class GameProcess {
public:
    ~GameProcess();
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
               const std::string& errorFile, std::string& error);

    enum class Read { Line, Nothing, Ended };
    // The next whole line, waiting up to `waitMs` for one.
    Read readLine(std::string& line, int waitMs);
    // Waits for the program to end: its exit code, or -1 when it was killed or crashed.
    int finish();
    void kill();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    bool ended_ = false;
};

// The keys a driver uses.
enum class DriveKey { Up, Down, Left, Right, Space };

// Keyboard and mouse through the X server, in the pixels of the game's window.
class XInput {
public:
    XInput();
    ~XInput();
    bool open(const std::string& display, std::string& error);
    // Looks for the game's top-level window of this size; true once it is mapped.
    bool findWindow(int width, int height);
    bool windowFound() const { return found_; }

    void key(DriveKey key, bool down);
    void moveTo(float x, float y);
    void button(bool down);
    void flush();

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
    bool found_ = false;
    int originX_ = 0, originY_ = 0;
};

}  // namespace hb::test
