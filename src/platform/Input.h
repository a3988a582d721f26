#pragma once
// The player's input as the game reads it: named axes and buttons, keys, the pointer. Devices
// (keyboard, mouse, touch, game controller) and the automation runner feed it through
// hb::engine::InputFeed; the game only reads.
#include <string>

#include "platform/Math.h"

namespace hb {

enum class Key {
    None, C, H, Q, T, W, A, S, D, R, P, M,
    Up, Down, Left, Right, Space, Return, Escape, LeftShift, Tab,
    Alpha1, Alpha2, Alpha3, Alpha4, Alpha5,
    E, G,
    Count
};

namespace Input {

// "Vertical", "Horizontal" (-1..1, smoothed like a stick), "Mouse X", "Mouse Y",
// "Mouse ScrollWheel" (this frame's motion). Unknown names read 0.
float getAxis(const std::string& name);
float getAxisRaw(const std::string& name);
// "Jump" (space or the controller's south button), "Fire1", "Submit", "Cancel".
bool getButton(const std::string& name);
bool getButtonDown(const std::string& name);
bool getButtonUp(const std::string& name);
bool getKey(Key key);
bool getKeyDown(Key key);
bool getKeyUp(Key key);
// The back key: escape on the desktop.
bool backPressed();
Vec2 mousePosition();  // pixels from the window's bottom-left
bool getMouseButton(int button);
bool getMouseButtonDown(int button);
// Device tilt as an acceleration vector (x right, y up, z toward the player), for tilt steering.
Vec3 acceleration();

// The pointer held by the game while a soldier is played: the desktop hides the mouse and keeps
// it in the window, so "Mouse X" and "Mouse Y" turn the view without the pointer leaving it.
// Released, the pointer is free for the panels again.
void setPointerCaptured(bool captured);
bool pointerCaptured();

}  // namespace Input
}  // namespace hb
