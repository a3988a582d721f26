/*
 * Opens an OpenGL context without a window through EGL and makes it current on the calling thread.
 * create stores the display, context and surface as soon as it has them, so the destructor can
 * release what a create that failed halfway left behind. makeCurrent brings the context back after
 * another one was in use, and does nothing before a context exists.
 */
#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>
#include <fmt/format.h>

namespace hb::engine {

namespace {

bool gOpened = false;

EGLDisplay openDisplay() {
    // Client extensions are asked for with no display. If the surfaceless platform is absent or
    // does not initialise, the default display is tried.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                                nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

OffscreenContext::~OffscreenContext() {
    auto d = static_cast<EGLDisplay>(display_);
    if (!d) return;
    // EGL puts off destroying a context while it is current, so it is released first. This leaves
    // the thread without a current context, whichever one it had.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(d, static_cast<EGLSurface>(surface_));
    if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
    // The display stays initialised: EGL shares it per process and a later renderer reuses it.
}

bool OffscreenContext::openedInThisProcess() { return gOpened; }

bool OffscreenContext::create(std::string& error) {
    // Set before the first EGL call and never cleared, so it is true even if the rest of create
    // fails.
    gOpened = true;
    EGLDisplay d = openDisplay();
    if (d == EGL_NO_DISPLAY) {
        error = "no EGL display for off-screen drawing";
        return false;
    }
    display_ = d;
    // Has to precede eglCreateContext: EGL's default API is OpenGL ES, and the desktop profile
    // asked for below belongs to OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL has no desktop OpenGL";
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // count stays 0 when nothing matches. The context is then requested without a config, and no
    // pbuffer is made, since that needs one.
    eglChooseConfig(d, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, count > 0 ? config : nullptr, EGL_NO_CONTEXT,
                                      contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        error = fmt::format("cannot create an OpenGL 3.3 context (EGL error 0x{:x})", eglGetError());
        return false;
    }
    context_ = ctx;
    // We draw into our own framebuffers; a surface is needed only without surfaceless support.
    if (!epoxy_has_egl_extension(d, "EGL_KHR_surfaceless_context") && count > 0) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface_ = eglCreatePbufferSurface(d, config, pbufferAttribs);
    }
    auto surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(d, surface, surface, ctx)) {
        error = fmt::format("cannot make the off-screen context current (EGL error 0x{:x})",
                            eglGetError());
        return false;
    }
    return true;
}

void OffscreenContext::makeCurrent() {
    if (!context_) return;
    auto surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    eglMakeCurrent(static_cast<EGLDisplay>(display_), surface, surface,
                   static_cast<EGLContext>(context_));
}

}  // namespace hb::engine
