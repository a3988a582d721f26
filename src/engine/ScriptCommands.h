#pragma once
// The automation language as one table: every script command and every `expect` kind is an
// entry here, registered beside the part of the game it drives (flow and checks by the runner,
// `drive` by the vehicle package, `screenshot` by drawing, the ad networks' controls, ...). An
// entry carries its usage and how many words it takes; `haulbay --script-help` prints the table.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Words.h"

namespace hb {
class GameObject;
}

namespace hb::engine {

class World;

// What a command or a check gives back.
struct CommandResult {
    enum class Outcome {
        Done,    // the command ran; nothing was checked
        Passed,  // a check held (counts as passed)
        Failed,  // a check did not hold: FAIL line N, and the script goes on
        Error,   // the line cannot run: ERROR line N, and the script stops
    };
    Outcome outcome = Outcome::Done;
    std::string message;

    static CommandResult done() { return {Outcome::Done, {}}; }
    static CommandResult passed(std::string message = {}) { return {Outcome::Passed, std::move(message)}; }
    static CommandResult failed(std::string message) { return {Outcome::Failed, std::move(message)}; }
    // Passed when `holds`, else failed with `message` (which says what was found instead).
    static CommandResult check(bool holds, std::string message) {
        return {holds ? Outcome::Passed : Outcome::Failed, std::move(message)};
    }
    static CommandResult error(std::string message) { return {Outcome::Error, std::move(message)}; }

    bool isError() const { return outcome == Outcome::Error; }
    bool isFailed() const { return outcome == Outcome::Failed; }
};

// What a command may do while it runs.
struct ScriptContext {
    World& world;
    std::function<void()> runFrame;  // one frame at the runner's fixed rate
    float frameRate = 60.0f;
    std::ostream* out = nullptr;  // where a command that reports something prints its line
    // The runner's own: checks the condition `KIND VALUES...` at the front of `words`, telling
    // how many values the kind took (`until` and `expect` read what follows).
    std::function<CommandResult(const std::vector<std::string>& words, std::size_t* used)> condition;
    // The runner's own: prints OBJECT's place under NAME after every frame; none stops them all.
    std::function<void(const std::string& name, GameObject* object)> trace;
};

using ScriptCommand = std::function<CommandResult(ScriptContext&, const std::vector<std::string>& args)>;
using ScriptExpectation = std::function<CommandResult(ScriptContext&, const std::vector<std::string>& args)>;

constexpr int kAnyCount = -1;

// `NAME ARGS...`: the runner checks the count of ARGS against the entry before running it and
// answers "usage: USAGE" when it is off.
struct ScriptCommandEntry {
    std::string name;
    std::string usage;    // "frames N"
    std::string summary;  // one line on what it does
    int minArgs = 0;
    int maxArgs = 0;  // or kAnyCount
    ScriptCommand run;
};

// `expect KIND VALUES...` (and `until KIND VALUES... [SECONDS]`): takes exactly `argCount` values.
struct ScriptExpectationEntry {
    std::string kind;
    std::string usage;  // "expect pref KEY VALUE"
    std::string summary;
    int argCount = 0;
    ScriptExpectation check;
};

bool registerScriptCommand(ScriptCommandEntry entry);
bool registerScriptExpectation(ScriptExpectationEntry entry);
const ScriptCommandEntry* findScriptCommand(const std::string& name);
const ScriptExpectationEntry* findScriptExpectation(const std::string& kind);
// The whole table, by name.
std::vector<const ScriptCommandEntry*> scriptCommands();
std::vector<const ScriptExpectationEntry*> scriptExpectations();
// The table as `--script-help` prints it: one line per command and per expectation.
void printScriptHelp(std::ostream& out);

}  // namespace hb::engine
