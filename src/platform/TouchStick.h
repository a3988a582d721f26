#pragma once
// The on-screen stick and look area of a soldier on a touch screen (or worked with the mouse):
// the game says while a soldier is played, the screen's drawing shows the stick at the bottom
// left and writes how far it is pushed; a finger dragged anywhere else that no widget takes
// turns the view, and the game takes the drag once a frame.
#include "platform/Math.h"

namespace hb::TouchStick {

// The game's side.
void setShown(bool on);
bool shown();
Vec2 stick();     // -1..1: x to the right (turning), y forward
Vec2 takeLook();  // pixels dragged across the look area since the last take, y upward

// The screen's side.
void setStick(Vec2 v);
void addLook(Vec2 pixels);
void reset();

}  // namespace hb::TouchStick
