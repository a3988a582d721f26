// Delayed calls: a component's described operation run once after a delay of game time, or
// again and again at a rate, until cancelled by name or its component goes.
#include "engine/World.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Log.h"

namespace hb::engine {

// The operation is looked up here, when the call is made, so runInvokes can use the result of
// findOp without testing it. An unknown name logs an error and schedules nothing.
void World::invoke(Component& owner, const std::string& op, float delay, float rate, bool repeating) {
    const TypeInfo* info = owner.typeInfo();
    if (!info || !info->findOp(op)) {
        Log::error(fmt::format("{} has no operation '{}' to call later", owner.typeName(), op));
        return;
    }
    Scheduled s;
    s.owner = owner.weak_from_this();
    s.comp = &owner;
    s.op = op;
    // Due times are in game time, so they stretch with timeScale; a negative delay counts as none.
    s.due = clock_.time + std::max(0.0f, delay);
    // The floor keeps a repeating call's due time moving forward even when the rate is zero or
    // negative.
    s.rate = std::max(rate, 0.001f);
    s.repeating = repeating;
    scheduled_.push_back(std::move(s));
}

void World::cancelInvoke(Component& owner, const std::string* op) {
    // Entries are only marked, because an operation may cancel calls while runInvokes walks this
    // list; the erase at the end of that pass drops them.
    for (auto& s : scheduled_)
        if (s.comp == &owner && (!op || s.op == *op)) s.dead = true;
}

bool World::isInvoking(const Component& owner, const std::string& op) const {
    for (auto& s : scheduled_)
        if (!s.dead && s.comp == &owner && s.op == op) return true;
    return false;
}

void World::runInvokes() {
    const double now = clock_.time;
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        Scheduled& s = scheduled_[i];
        if (s.dead) continue;
        // The weak owner is tested first, since comp dangles once the component is freed.
        if (s.owner.expired() || s.comp->state().destroyed) {
            s.dead = true;
            continue;
        }
        if (s.due > now + kTimeEpsilon) continue;
        // Pointer and name are copied out because the operation may schedule more calls, and a
        // growing scheduled_ would leave s dangling.
        Component* c = s.comp;
        const std::string op = s.op;
        // Settled before the call, so an operation can cancel its own repetition. The next time
        // counts from the due time, not from now: due 1.0 at rate 0.5, run at 1.2, comes again at
        // 1.5.
        if (s.repeating) s.due += s.rate;
        else s.dead = true;
        const TypeInfo* info = c->typeInfo();
        const OpInfo* o = info->findOp(op);
        void* self = info->self(c);
        guard(*c, op.c_str(), [&] { o->call(self, {}); });
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](const Scheduled& s) { return s.dead; }),
                     scheduled_.end());
}

}  // namespace hb::engine
