#pragma once
// Graphics quality levels, from "Low" to "Ultra". A level sets the shadow resolution, the draw
// distance and anti-aliasing; a new level takes effect when the next scene starts.
#include <string>
#include <vector>

namespace hb::Quality {

// The level names, index 0 first.
const std::vector<std::string>& names();
int level();
// Chooses the level for the next scene; an index outside the names is clamped, with a log line.
void setLevel(int level);
// The level a fresh save starts on, chosen for this machine: "High" where the drawing keeps its
// frame rate there (four or more processor threads, which the software renderer spreads its
// pixels over), "Medium" on smaller machines.
int suggestedLevel();

}  // namespace hb::Quality
