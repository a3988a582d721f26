#include "engine/audio/QuietSoundLibraries.h"

#include <cstdlib>
#include <dlfcn.h>

namespace hb::engine::audio {

namespace {

// ALSA's error handler type; ours says nothing.
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

void quietSoundLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL loads ALSA itself when it looks for a device; loaded first here (and kept), the
    // same library gets our handler. A machine without ALSA has nothing to quieten.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
}

}  // namespace hb::engine::audio
