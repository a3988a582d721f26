/*
 * Forwards a component's requests: names and transform come from the owning object, while timed
 * calls and routines go to the current world, which is handed this component along with them.
 * Little is decided here beyond the enabled state and the type name. attach() has to set the owner
 * before the plain accessors are used, as they dereference it unchecked.
 */
#include "platform/Component.h"

#include "engine/World.h"
#include "platform/GameObject.h"

namespace hb {

Transform& Component::transform() const { return owner_->transform; }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }

void Component::setEnabled(bool on) {
    // Setting the present value again ends here, so the world is not asked to switch twice.
    if (enabled_ == on) return;
    // Without a world only the flag changes and no hook runs from here.
    if (auto* w = engine::World::currentOrNull()) w->setEnabled(*this, on);
    else enabled_ = on;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !state_.destroyed;
}

std::string Component::typeName() const {
    // typeid(*this) gives the derived type, so an unattached component still gets its own name.
    return info_ ? info_->name : Registry::nameOf(typeid(*this));
}

void Component::invoke(const std::string& op, float delay) {
    engine::World::current().invoke(*this, op, delay, 0, false);
}
void Component::invokeRepeating(const std::string& op, float delay, float rate) {
    engine::World::current().invoke(*this, op, delay, rate, true);
}
// A null name stands for all operations, a pointer for just that one.
void Component::cancelInvoke() { engine::World::current().cancelInvoke(*this, nullptr); }
void Component::cancelInvoke(const std::string& op) { engine::World::current().cancelInvoke(*this, &op); }
bool Component::isInvoking(const std::string& op) const {
    return engine::World::current().isInvoking(*this, op);
}

void Component::startRoutine(const std::string& name, Routine routine) {
    engine::World::current().startRoutine(*this, name, std::move(routine));
}
void Component::stopRoutine(const std::string& name) {
    engine::World::current().stopRoutines(*this, &name);
}
void Component::stopAllRoutines() { engine::World::current().stopRoutines(*this, nullptr); }
int Component::runningRoutines(const std::string& name) const {
    return engine::World::current().runningRoutines(*this, name);
}

}  // namespace hb
