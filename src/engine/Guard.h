#pragma once
// The one guard around game code the engine runs: a component's hook, a delayed call, a
// routine, a widget's binding or listener, an ad network's event. A broken reference
// (MissingReference) or any other error thrown inside is written to the log as one line that
// names what ran, and the caller goes on with the next one: the game never crashes and rolls
// nothing back.
#include <exception>
#include <string>

#include "platform/Ref.h"

namespace hb {
class Component;
}

namespace hb::engine {

// Writes "<kind> in <subject>: <what>" to the log.
void reportGuarded(const std::string& subject, const char* kind, const char* what);
// How a guarded line names a component's hook: "Broken.update on 'Canvas/Play'".
std::string hookSubject(Component* c, const char* hook);

// Runs `f`; false when it threw, after the log line. `subject()` is asked for only then.
template <class F, class S>
bool guarded(F&& f, S&& subject) {
    try {
        f();
        return true;
    } catch (const MissingReference& e) {
        reportGuarded(subject(), "MissingReference", e.what());
    } catch (const std::exception& e) {
        reportGuarded(subject(), "Error", e.what());
    }
    return false;
}

}  // namespace hb::engine
