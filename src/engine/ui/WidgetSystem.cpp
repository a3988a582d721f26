#include "engine/ui/WidgetSystem.h"

#include "engine/render/Renderer.h"
#include "engine/ui/WidgetOverlay.h"
#include "platform/Input.h"

namespace hb::engine {

void ensureWidgetSystem() {
    World* w = World::currentOrNull();
    if (!w || w->findSystem<WidgetSystem>()) return;
    // The renderer draws nothing until it has somewhere to draw, so a headless run pays
    // nothing for it, and a screenshot shows the widgets too.
    w->system<Renderer>().addOverlay(std::make_shared<WidgetOverlay>());
    w->system<WidgetSystem>();
}

void WidgetSystem::afterRoutines() {
    World& world = World::current();
    auto* renderer = world.findSystem<Renderer>();
    if (!renderer || renderer->mode() != Renderer::Mode::Window) return;
    const float width = static_cast<float>(renderer->width());
    const float height = static_cast<float>(renderer->height());
    const Vec2 mouse = Input::mousePosition();
    pointer_.update(layOutWidgets(width, height), mouse.x, height - mouse.y, Input::getMouseButtonDown(0),
                    Input::getMouseButton(0), !Input::getMouseButton(0) && mouseWasHeld_);
    mouseWasHeld_ = Input::getMouseButton(0);
}

}  // namespace hb::engine
