#include "engine/window/SdlDesktop.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Renderer.h"
#include "engine/window/SdlInput.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace hb::engine {

namespace {
[[maybe_unused]] const bool kRegistered =
    registerDesktop([] { return std::unique_ptr<Desktop>(new SdlDesktop()); });

Renderer* renderer() {
    World* world = World::currentOrNull();
    return world ? &world->system<Renderer>() : nullptr;
}
}  // namespace

SdlDesktop::SdlDesktop() : input_(std::make_unique<SdlInput>()) {}

SdlDesktop::~SdlDesktop() { close(); }

void SdlDesktop::close() {
    // The renderer outlives the window; its GL objects must go while the context exists.
    if (context_) {
        if (Renderer* r = renderer()) r->releaseGl();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    input_ = std::make_unique<SdlInput>();  // closes the game controllers
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_Quit();  // all of SDL: it also lets go of its D-Bus connection
    videoStarted_ = false;
}

bool SdlDesktop::open(const DesktopOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = fmt::format("no display: {}", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn off-screen with its own depth buffer and copied to the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Haulbay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::warning("vsync is not available here; frames are not paced by the display");
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    Renderer* r = renderer();
    if (!r || !r->startInWindow(width, height)) {
        error = "the renderer cannot draw in this window";
        close();
        return false;
    }
    Log::info(fmt::format("window open at {}x{}", width, height));
    // The player hears the game: the machine's sound device, or silence with one log line.
    audio::setOutputMode(audio::OutputMode::Device);
    return true;
}

bool SdlDesktop::pumpEvents() {
    if (!window_) return false;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GetWindowSize(window_, &width, &height);
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(window_, &dw, &dh);
            if (Renderer* r = renderer()) r->resize(dw, dh);
        }
        input_->handle(event, width, height);
    }
    input_->endEvents(width);
    // The game holds the pointer while a soldier is played; only a focused window takes it.
    const bool capture = Input::pointerCaptured() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
    if (capture != (SDL_GetRelativeMouseMode() == SDL_TRUE)) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    return open;
}

void SdlDesktop::present() {
    if (!window_) return;
    if (Renderer* r = renderer()) r->present();
    SDL_GL_SwapWindow(window_);
}

void SdlDesktop::tellBeforeStart(const std::string& title, const std::string& text) {
    // SDL shows the box before any window exists (through the desktop's dialog tool or X11)
    // and says no at once where it cannot.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        Log::info(fmt::format("No message box ({})", SDL_GetError()));
}

}  // namespace hb::engine
