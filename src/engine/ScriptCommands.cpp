#include "engine/ScriptCommands.h"

#include <cmath>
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

bool parseScriptFloat(const std::string& word, float& out) {
    try {
        std::size_t used = 0;
        const float f = std::stof(word, &used);
        // "nan" and "inf" read as numbers, but no script means them: a wait of "inf" runs nothing.
        if (used != word.size() || !std::isfinite(f)) return false;
        out = f;
        return true;
    } catch (...) {
        return false;
    }
}

bool parseScriptInt(const std::string& word, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(word, &used);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

}  // namespace hb::engine
