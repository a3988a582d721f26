#include "platform/Event.h"

#include "engine/Guard.h"

namespace hb {

void Event::invoke(const OpArg& value) const {
    // Copy: a binding may change the list it belongs to (a button that rewires itself).
    const auto bindingsNow = bindings;
    for (const auto& b : bindingsNow) {
        engine::guarded(
            [&] {
                Lifetime* target = b.target.tryGet();
                if (!target || !b.op || !b.type) throw MissingReference("its target is gone");
                b.op->call(b.type->self(target), b.passValue ? value : b.arg);
            },
            [&] { return "binding " + b.where; });
    }
    const auto listenersNow = listeners_;
    for (const auto& l : listenersNow) engine::guarded([&] { l(value); }, [] { return std::string("a listener"); });
}

}  // namespace hb
