/*
 * Holds two tables, script commands by name and checks by kind, filled through the register
 * functions and read through the find functions. The lists and the help text walk the same tables,
 * so a registered entry appears in the help by itself.
 */
#include "engine/ScriptCommands.h"

#include <map>
#include <ostream>

#include <fmt/format.h>

namespace hb::engine {

namespace {
// Built on first use, because other source files register from their own static initialisers,
// which may run before this file's globals are set up.
std::map<std::string, ScriptCommandEntry>& commands() {
    static std::map<std::string, ScriptCommandEntry> m;
    return m;
}
std::map<std::string, ScriptExpectationEntry>& expectations() {
    static std::map<std::string, ScriptExpectationEntry> m;
    return m;
}
}  // namespace

bool registerScriptCommand(ScriptCommandEntry entry) {
    // Copied before the move below, which may leave entry.name empty; a repeated name replaces the
    // earlier entry.
    std::string name = entry.name;
    commands()[name] = std::move(entry);
    return true;
}

bool registerScriptExpectation(ScriptExpectationEntry entry) {
    std::string kind = entry.kind;
    expectations()[kind] = std::move(entry);
    return true;
}

const ScriptCommandEntry* findScriptCommand(const std::string& name) {
    auto it = commands().find(name);
    return it == commands().end() ? nullptr : &it->second;
}

const ScriptExpectationEntry* findScriptExpectation(const std::string& kind) {
    auto it = expectations().find(kind);
    return it == expectations().end() ? nullptr : &it->second;
}

// Sorted by name, as the map is; later registrations leave these pointers valid.
std::vector<const ScriptCommandEntry*> scriptCommands() {
    std::vector<const ScriptCommandEntry*> all;
    for (const auto& [name, entry] : commands()) all.push_back(&entry);
    return all;
}

std::vector<const ScriptExpectationEntry*> scriptExpectations() {
    std::vector<const ScriptExpectationEntry*> all;
    for (const auto& [kind, entry] : expectations()) all.push_back(&entry);
    return all;
}

void printScriptHelp(std::ostream& out) {
    out << "Commands, one a line (# starts a comment):\n";
    for (const auto* c : scriptCommands()) out << fmt::format("  {:<44}  {}\n", c->usage, c->summary);
    out << "Checks, after expect or until (until CONDITION [SECONDS]):\n";
    for (const auto* e : scriptExpectations()) out << fmt::format("  {:<44}  {}\n", e->usage, e->summary);
}

}  // namespace hb::engine
