/*
 * Imitates a plug-in lookup by comparing names: one class, one class-wide method and one object
 * method are known, and the path through them ends in NativeShare::share. Other names are logged
 * as errors.
 */
#include "platform/NativeShare.h"

#include "engine/World.h"
#include "engine/services/AppServices.h"
#include "platform/Log.h"

namespace hb {

void NativeShare::share(const std::string& text) {
    Log::info("Sharing: " + text);
    engine::World* w = engine::World::currentOrNull();
    // Without a world the text is only logged.
    if (!w) return;
    w->system<engine::AppServices>().shared.push_back(text);
    // A failed copy only warns, since the text is already recorded.
    if (engine::onDesktop(*w) && !engine::copyToClipboard(text)) Log::warning("The clipboard is not available");
}

NativeClass::NativeClass(const std::string& name) : name_(name), known_(name == NativeShare::kClassName) {
    if (!known_) Log::error(fmt::format("No native class \"{}\" on this device", name));
}

NativeObject NativeClass::callStatic(const std::string& method) const {
    if (!known_) return {};
    if (method != "instance") {
        Log::error(fmt::format("Native class \"{}\" has no class-wide method \"{}\"", name_, method));
        return {};
    }
    // The class name is what makes the object valid; the failures above return one without it.
    return NativeObject(name_);
}

bool NativeObject::call(const std::string& method, const std::string& arg) const {
    if (!valid()) {
        Log::error(fmt::format("Native call \"{}\" on an empty plug-in object", method));
        return false;
    }
    if (method != "ShareOnClick") {
        Log::error(fmt::format("Native object of \"{}\" has no method \"{}\"", className_, method));
        return false;
    }
    NativeShare::share(arg);
    // True means the method was found, not that the clipboard took the text.
    return true;
}

}  // namespace hb
