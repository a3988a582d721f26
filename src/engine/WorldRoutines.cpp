// Stepwise routines: a component's coroutines, run at once up to their first wait and then
// resumed in the frame once that wait is over; stopped by name, when their object is switched
// off, or when their component goes.
#include "engine/World.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Log.h"

namespace hb::engine {

void World::startRoutine(Component& owner, const std::string& name, Routine routine) {
    // This check comes before release(), so a refused routine's handle never enters the list. A
    // destroyed owner gets the same message as one that is switched off.
    if (!owner.gameObject().activeInHierarchy() || owner.state().destroyed) {
        Log::error(fmt::format("{} cannot start routine '{}': its object '{}' is switched off",
                               owner.typeName(), name, owner.gameObject().path()));
        return;
    }
    Running r;
    r.owner = owner.weak_from_this();
    r.comp = &owner;
    r.name = name;
    r.handle = routine.release();
    if (!r.handle) return;
    routines_.push_back(std::move(r));
    // The entry goes into the list before its first run, so a stop by name from inside the body
    // can already find it. That first run happens inside this call, up to the first wait or the
    // end.
    resumeRoutine(routines_.size() - 1);
}

void World::resumeRoutine(std::size_t index) {
    // Handle, component and name are copied out because the body may start another routine, and
    // that push_back can move the vector. For the same reason the entry is looked up again by
    // index after the resume.
    Routine::Handle h = routines_[index].handle;
    Component* c = routines_[index].comp;
    const std::string name = routines_[index].name;
    routines_[index].running = true;
    h.resume();
    Running& r = routines_[index];
    r.running = false;
    // Being dead without being done means the body stopped itself while running. The frame is
    // suspended again by now, so it can be destroyed.
    if (h.done() || r.dead) {
        if (h.done() && h.promise().error) {
            auto err = h.promise().error;
            guard(*c, name.c_str(), [&] { std::rethrow_exception(err); });
        }
        h.destroy();
        r.handle = {};
        r.dead = true;
    }
}

void World::stopRoutines(Component& owner, const std::string* name) {
    for (auto& r : routines_) {
        if (r.dead || r.comp != &owner || (name && r.name != *name)) continue;
        // Destroying a coroutine that is not suspended is undefined behaviour. A running routine
        // is therefore just marked here, and resumeRoutine frees it afterwards. A null name stops
        // every routine of the owner.
        r.dead = true;
        if (!r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void World::stopRoutinesOfDestroyed() {
    for (auto& r : routines_)
        if (!r.dead && r.comp && r.comp->state().destroyed) r.dead = true;
}

int World::runningRoutines(const Component& owner, const std::string& name) const {
    int n = 0;
    for (auto& r : routines_)
        if (!r.dead && r.comp == &owner && r.name == name) ++n;
    return n;
}

int World::routineCount() const {
    int n = 0;
    for (auto& r : routines_)
        if (!r.dead) ++n;
    return n;
}

void World::runRoutines() {
    // The count is fixed up front, so routines appended during this pass, which have already had
    // their first run, wait for a later one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.dead || !r.handle) continue;
        auto& p = r.handle.promise();
        // A wait set in frame 10 is not looked at before frame 11, even if its time is already up.
        if (clock_.frameCount <= p.waitFrame) continue;
        bool ready = true;
        switch (p.wait) {
            case WaitKind::Seconds: ready = clock_.time + kTimeEpsilon >= p.resumeAt; break;
            case WaitKind::RealSeconds: ready = clock_.unscaledTime + kTimeEpsilon >= p.resumeAt; break;
            case WaitKind::Until: {
                ready = false;
                Component* c = r.comp;
                auto cond = p.condition;
                guard(*c, r.name.c_str(), [&] { ready = cond(); });
                break;
            }
            case WaitKind::Frame:
            case WaitKind::None: break;
        }
        if (ready) resumeRoutine(i);
    }
    // Entries are erased after the loop because erasing earlier would shift the indexes it walks.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Running& r) { return r.dead && !r.running; }),
                    routines_.end());
}

}  // namespace hb::engine
