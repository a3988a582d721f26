/*
 * Formats and logs the errors that guarded() catches; hookSubject() builds the subject text for
 * component hooks.
 */
#include "engine/Guard.h"

#include <fmt/format.h>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb::engine {

void reportGuarded(const std::string& subject, const char* kind, const char* what) {
    Log::error(fmt::format("{} in {}: {}", kind, subject, what));
}

std::string hookSubject(Component* c, const char* hook) {
    // Without a component there is no type name or path to read, so a null one gives, for
    // "update", "?.update on ''".
    if (!c) return fmt::format("?.{} on ''", hook);
    return fmt::format("{}.{} on '{}'", c->typeName(), hook, c->gameObject().path());
}

}  // namespace hb::engine
