#include <SDL.h>

#include "engine/services/AppServices.h"

namespace hb::engine {

// The clipboard belongs to the window system, which is only there while the window is open.
bool copyToClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace hb::engine
