#pragma once
// Extra automation commands and expectations that engine parts add to the script runner
// (`drive` from the vehicle package, `screenshot` from drawing, ad network controls, ...).
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Words.h"

namespace hb::engine {

class World;

// What a command may do while it runs.
struct ScriptContext {
    World& world;
    std::function<void()> runFrame;  // one frame at the runner's fixed rate
    float frameTime = 1.0f / 60.0f;
    std::ostream* out = nullptr;  // where a command that reports something prints its line
};

// Returns true when done; false with `error` filled stops the script (ERROR line N).
// A command that checks something sets `failed` instead (FAIL line N) and returns true.
struct CommandResult {
    bool ok = true;
    bool failed = false;
    std::string message;
};

using ScriptCommand = std::function<CommandResult(ScriptContext&, const std::vector<std::string>& args)>;
// `expect KIND args...`: returns the result of the check; `argCount` lets `until` find its timeout.
using ScriptExpectation = std::function<CommandResult(ScriptContext&, const std::vector<std::string>& args)>;

bool registerScriptCommand(const std::string& name, ScriptCommand command);
bool registerScriptExpectation(const std::string& kind, int argCount, ScriptExpectation check);
const ScriptCommand* findScriptCommand(const std::string& name);
const ScriptExpectation* findScriptExpectation(const std::string& kind, int* argCount);

}  // namespace hb::engine
