#pragma once
// The desktop window as the program's loop sees it. The window module registers a factory;
// a build or machine without one runs headless.
#include <functional>
#include <memory>
#include <string>

namespace hb::engine {

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens the window; false with a reason when there is no display.
    virtual bool open(const DesktopOptions& options, std::string& error) = 0;
    // Feeds the window's events to the input; false once the player closed the window.
    virtual bool pumpEvents() = 0;
    // Shows the frame the world has drawn.
    virtual void present() = 0;
    // Tells the player why the game cannot start, in a message box of the desktop (the player
    // may have started it from a menu and see no terminal); nothing where there is no display.
    virtual void tellBeforeStart(const std::string& /*title*/, const std::string& /*text*/) {}
};

using DesktopFactory = std::function<std::unique_ptr<Desktop>()>;
bool registerDesktop(DesktopFactory factory);
std::unique_ptr<Desktop> makeDesktop();

}  // namespace hb::engine
