#pragma once
// Plays an automation script against the running game at a fixed frame rate. One command a
// line; a failed expectation prints "FAIL line N: ..." and the script goes on; a command that
// cannot run prints "ERROR line N: ..." and stops it. The run ends with "P passed, F failed".
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/ScriptCommands.h"
#include "engine/World.h"
#include "platform/Ref.h"

namespace hb::app {

class ScriptRunner {
public:
    ScriptRunner(engine::World& world, std::ostream& out);

    // Exit code: 0 when every expectation passed, 1 when one failed, 2 when the script stopped.
    int runFile(const std::string& path);
    int runText(const std::string& text);

    // One frame of the game as the runner steps it; the desktop loop replaces it to draw too.
    std::function<void(float)> stepFrame;
    float frameRate = 60.0f;

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    // Runs one line through the table of commands (engine/ScriptCommands.h).
    bool runLine(const std::vector<std::string>& args, std::string& error);
    // What a command may reach of the runner: its frames, its output, conditions and traces.
    engine::ScriptContext context();
    engine::CommandResult condition(engine::ScriptContext& ctx, const std::vector<std::string>& words,
                                    std::size_t* used);
    void frame();
    void fail(const std::string& message);
    void printTraces();

    // Objects whose place `trace` prints after every frame, under the name the script gave.
    struct Trace {
        std::string name;
        Ref<GameObject> object;
    };
    std::vector<Trace> traces_;

    engine::World& world_;
    std::ostream& out_;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
};

// The line `trace` prints for an object each frame: "trace NAME x y z yaw kmh", the yaw in
// degrees about the vertical (0 to 360), the km/h those of the rigid body that carries it (on
// the object or above it) signed along that body's heading, negative backing up; 0 without one.
std::string traceLine(const std::string& name, const GameObject& object);

// Splits a script line into words; double-quoted strings are one word, `#` starts a comment.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

}  // namespace hb::app
