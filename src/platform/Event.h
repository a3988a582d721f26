#pragma once
// A list of bound operations that a widget fires: a button's on-click, a drop-down's on-change.
// Scene bindings name a target and one of its described operations with at most one argument;
// code may add listeners of its own.
#include <functional>
#include <string>
#include <vector>

#include "platform/Describe.h"

namespace hb {

struct Binding {
    Ref<Lifetime> target;
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    OpArg arg;               // fixed argument from the scene
    bool passValue = false;  // hand the event's own value (a drop-down's index) to the operation
    std::string where;       // target path and operation, for messages
};

class Event {
public:
    std::vector<Binding> bindings;

    void addListener(std::function<void(const OpArg&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void addListener(std::function<void()> listener) {
        listeners_.push_back([l = std::move(listener)](const OpArg&) { l(); });
    }
    void removeAllListeners() { listeners_.clear(); }
    // Runs every binding, then every listener; a broken binding is logged and skipped.
    void invoke(const OpArg& value = {}) const;

private:
    std::vector<std::function<void(const OpArg&)>> listeners_;
};

}  // namespace hb
