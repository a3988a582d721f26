#pragma once
// The desktop window on SDL2: an OpenGL 3.3 core context that the Renderer draws into, and the
// window's events fed to the input layer (see SdlInput.h). Registered as the program's Desktop,
// so `haulbay` opens it unless --headless is given or there is no display.
#include <memory>
#include <string>

#include "engine/Desktop.h"

struct SDL_Window;

namespace hb::engine {

class SdlInput;

class SdlDesktop : public Desktop {
public:
    SdlDesktop();
    ~SdlDesktop() override;

    // Opens the window (resizable; fullscreen on the desktop's resolution when asked) and starts
    // the renderer in it; false with the reason when there is no display or no OpenGL 3.3.
    bool open(const DesktopOptions& options, std::string& error) override;
    bool pumpEvents() override;
    void present() override;
    void tellBeforeStart(const std::string& title, const std::string& text) override;

private:
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<SdlInput> input_;
};

}  // namespace hb::engine
