#pragma once
// Graphics quality levels, from "Low" to "Ultra". A level sets the shadow resolution, the draw
// distance and anti-aliasing; a new level takes effect when the next scene starts. A fresh save's
// level is chosen by measuring how long this machine takes to draw a frame at each.
#include <functional>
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

// The level a fresh save starts on where nothing is drawn to measure (headless runs, tests).
constexpr int kUnmeasuredLevel = 2;  // "High"
// A frame must fit in this share of a 60 fps frame (16.7 ms), so the game keeps its frame rate
// when the streets get busier than the first scene.
constexpr float kFrameBudgetShare = 0.75f;

// Milliseconds a frame of the current scene takes at each level from Low up, measured by drawing
// a few frames at each into the window's frame without showing them; a level past twice the
// budget ends the list (the ones above cost more still). Empty where no window is drawn to.
std::vector<float> measureFrameTimes();
// The same times, measured on the frames the player sees from the second one on instead of on
// frames drawn before the first is shown, so the first picture waits for nothing: `done` gets
// them once the last level is timed (some 25 frames later), or at once, empty, where no window
// is drawn to. One measurement at a time: asked for again while one runs, nothing happens.
void measureFrameTimesOnShownFrames(std::function<void(const std::vector<float>&)> done);
// The level for measured frame times (index = level): the highest whose time fits the budget;
// Low when none does; kUnmeasuredLevel when none were measured. Times that are not numbers or not
// positive do not fit.
int levelForFrameTimes(const std::vector<float>& msPerFrame);

}  // namespace hb::Quality
