/*
 * Tells whether the world has a Renderer in window mode; no Renderer means false.
 */
#include "engine/services/AppServices.h"

#include "engine/render/Renderer.h"

namespace hb::engine {

bool onDesktop(World& world) {
    auto* r = world.findSystem<Renderer>();
    return r && r->mode() == Renderer::Mode::Window;
}

}  // namespace hb::engine
