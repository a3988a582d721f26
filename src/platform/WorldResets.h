#pragma once
// What a new world starts from. Some state lives beside the world rather than in it: keys and
// axes held, fingers on the screen, assets read for the last world, links one subsystem plugged
// into another, the class-wide values. Each such piece registers how it goes back to launch
// state, once, in its own file:
//
//     HB_WORLD_RESET("pointers", &pointers::reset);
//
// and every world, when it is created, runs the whole list, so the next world (the next test,
// a benchmark's next round, a relaunch) never sees what the last one left behind.
#include <functional>
#include <string>
#include <vector>

namespace hb::WorldResets {

// Adds a reset under a name of its own; always true (for static registration).
bool add(const char* name, std::function<void()> reset);
// Runs every reset, in the order they were added. The world's constructor calls it.
void runAll();
// The names of the resets, in that order.
std::vector<std::string> names();

}  // namespace hb::WorldResets

#define HB_WORLD_RESET_JOIN_INNER(a, b) a##b
#define HB_WORLD_RESET_JOIN(a, b) HB_WORLD_RESET_JOIN_INNER(a, b)
// Registers how one piece of state goes back to launch state when a world is created.
#define HB_WORLD_RESET(name, reset)                                                 \
    [[maybe_unused]] static const bool HB_WORLD_RESET_JOIN(hbWorldReset_, __LINE__) = \
        ::hb::WorldResets::add(name, reset)
