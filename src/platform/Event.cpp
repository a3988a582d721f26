#include "platform/Event.h"

#include <fmt/format.h>

#include "engine/World.h"
#include "platform/Log.h"

namespace hb {

void Event::invoke(const OpArg& value) const {
    // Copy: a binding may change the list it belongs to (a button that rewires itself).
    const auto bindingsNow = bindings;
    for (const auto& b : bindingsNow) {
        Lifetime* target = b.target.tryGet();
        if (!target || !b.op || !b.type) {
            Log::error(fmt::format("MissingReference in binding {}: its target is gone", b.where));
            continue;
        }
        void* self = b.type->self(target);
        const OpArg& arg = b.passValue ? value : b.arg;
        try {
            b.op->call(self, arg);
        } catch (const MissingReference& e) {
            Log::error(fmt::format("MissingReference in binding {}: {}", b.where, e.what()));
        } catch (const std::exception& e) {
            Log::error(fmt::format("Error in binding {}: {}", b.where, e.what()));
        }
    }
    const auto listenersNow = listeners_;
    for (const auto& l : listenersNow) {
        try {
            l(value);
        } catch (const std::exception& e) {
            Log::error(fmt::format("Error in a listener: {}", e.what()));
        }
    }
}

}  // namespace hb
