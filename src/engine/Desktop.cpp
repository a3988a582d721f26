/*
 * Keeps the one window factory in a local static, ready for registrations made during static
 * initialisation. A later registration replaces the earlier one, and makeDesktop returns null
 * while there is none.
 */
#include "engine/Desktop.h"

namespace hb::engine {

namespace {
DesktopFactory& factory() {
    static DesktopFactory f;
    return f;
}
}  // namespace

bool registerDesktop(DesktopFactory f) {
    factory() = std::move(f);
    return true;
}

std::unique_ptr<Desktop> makeDesktop() { return factory() ? factory()() : nullptr; }

}  // namespace hb::engine
