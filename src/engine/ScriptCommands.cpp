#include "engine/ScriptCommands.h"

#include <map>

namespace hb::engine {

namespace {
std::map<std::string, ScriptCommand>& commands() {
    static std::map<std::string, ScriptCommand> m;
    return m;
}
std::map<std::string, std::pair<int, ScriptExpectation>>& expectations() {
    static std::map<std::string, std::pair<int, ScriptExpectation>> m;
    return m;
}
}  // namespace

bool registerScriptCommand(const std::string& name, ScriptCommand command) {
    commands()[name] = std::move(command);
    return true;
}

bool registerScriptExpectation(const std::string& kind, int argCount, ScriptExpectation check) {
    expectations()[kind] = {argCount, std::move(check)};
    return true;
}

const ScriptCommand* findScriptCommand(const std::string& name) {
    auto it = commands().find(name);
    return it == commands().end() ? nullptr : &it->second;
}

const ScriptExpectation* findScriptExpectation(const std::string& kind, int* argCount) {
    auto it = expectations().find(kind);
    if (it == expectations().end()) return nullptr;
    if (argCount) *argCount = it->second.first;
    return &it->second.second;
}

}  // namespace hb::engine
