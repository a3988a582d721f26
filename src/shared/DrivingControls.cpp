/*
 * Both calls share one lookup, which logs a missing controller and returns null, so each needs
 * only a null test.
 */
#include "shared/DrivingControls.h"

#include "missions/gateManager.h"
#include "platform/Log.h"

namespace hb {

namespace DrivingControls {

namespace {
hb::gateManager* door(const char* undone) {
    hb::gateManager* d = hb::gateManager::instance.tryGet();
    // `undone` ends the logged sentence, so it is a bare verb.
    if (!d) hb::Log::warning(std::string("gateManager.instance is not in the scene: no driving controls to ") + undone);
    return d;
}
}  // namespace

void hide() {
    if (hb::gateManager* d = door("hide")) d->hideControls();
}

void show() {
    if (hb::gateManager* d = door("show")) d->showControls();
}

}  // namespace DrivingControls

}  // namespace hb
