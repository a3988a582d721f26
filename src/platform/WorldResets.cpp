/*
 * Keeps the named resets in one list that add() appends to and runAll() and names() walk in
 * insertion order.
 */
#include "platform/WorldResets.h"

#include <utility>

namespace hb::WorldResets {

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Built on first use, so add() works from another file's static initialiser whichever file
// initialises first.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

bool add(const char* name, std::function<void()> reset) {
    entries().push_back({name, std::move(reset)});
    return true;
}

void runAll() {
    for (auto& e : entries()) e.reset();
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& e : entries()) out.push_back(e.name);
    return out;
}

}  // namespace hb::WorldResets
