#pragma once
// An OpenGL 3.3 core context without a window, through EGL: Mesa's surfaceless platform when it
// has one (headless tests, CI), else a small pbuffer on the default display.
#include <string>

namespace hb::engine {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Creates the context and makes it current; false with `error` filled when there is no GL.
    bool create(std::string& error);
    void makeCurrent();
    bool valid() const { return context_ != nullptr; }
    // Whether this process has opened an off-screen context (the test build's exit needs to know).
    static bool openedInThisProcess();

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace hb::engine
