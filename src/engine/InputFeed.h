#pragma once
// Where devices and the automation runner put input. The state of "went down" and "went up"
// lasts one frame: the frame loop calls beginFrame() before the frame's hooks.
#include <string>

#include "platform/Input.h"

namespace hb::engine::InputFeed {

void beginFrame(float unscaledDt);
void setKey(Key key, bool down);
void setButton(const std::string& name, bool down);
// Holds a named axis at `value` until cleared (script `axis NAME VALUE`, stick, tilt).
void setAxis(const std::string& name, float value);
void clearAxis(const std::string& name);
void addMouseMotion(float dx, float dy, float scroll);
void setMousePosition(Vec2 pixels);
void setMouseButton(int button, bool down);
void setAcceleration(Vec3 a);
// Back to nothing pressed (new test, lost window focus).
void reset();

}  // namespace hb::engine::InputFeed
