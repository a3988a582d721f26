// The world's objects: making them, switching them and their components on and off with
// their hooks of life, destroying them at the end of the frame, and letting them go.
#include "engine/World.h"

#include <algorithm>

#include "platform/Log.h"

namespace hb::engine {

GameObject& World::create(const std::string& name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(name);
    // Refers to the object itself, not its slot in objects_, so it stays good when the vector
    // grows.
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) ref.setParentRaw(parent);
    return ref;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    // Destroyed objects stay in objects_ until compactObjects; those merely queued for destruction
    // are still given.
    for (auto& o : objects_)
        if (!o->destroyed()) out.push_back(o.get());
    return out;
}

// Lists are found by type alone, so each type must always come with the same test. They sit behind
// unique_ptr, so a new type's entry does not move a list handed out earlier.
const std::vector<Component*>& World::componentsOfType(const std::type_info& type, bool (*is)(const Component*)) {
    TypeList* kept = nullptr;
    for (auto& t : typeLists_)
        if (*t->type == type) kept = t.get();
    if (!kept) {
        typeLists_.push_back(std::make_unique<TypeList>());
        kept = typeLists_.back().get();
        kept->type = &type;
    }
    // Components only join at the end of components_ and leave through compactObjects, which
    // counts every removal in erasures_: equal counts mean the same components.
    if (kept->objects == objects_.size() && kept->components == components_.size() && kept->erasures == erasures_)
        return kept->list;
    kept->list.clear();
    for (auto& o : objects_)
        for (auto& c : o->components())
            if (is(c.get())) kept->list.push_back(c.get());
    kept->objects = objects_.size();
    kept->components = components_.size();
    kept->erasures = erasures_;
    return kept->list;
}

void World::componentAdded(Component& c) {
    components_.push_back(&c);
    // While a scene loads the component is only listed; a later wake runs its hooks.
    if (!loading_ && c.gameObject().activeInHierarchy()) wakeComponent(c);
}

// May be called again on the same component: each flag is set before its hook, so a hook that
// leads back here does not run twice. A disabled component still gets awake, but not onEnable.
void World::wakeComponent(Component& c) {
    auto& st = c.state();
    if (st.destroyed) return;
    if (!st.awoken) {
        st.awoken = true;
        guard(c, "awake", [&] { c.awake(); });
    }
    // Read afresh after awake, which may have disabled the component or switched its object off.
    if (c.enabled() && !st.enabledCalled && !st.destroyed && c.gameObject().activeInHierarchy()) {
        st.enabledCalled = true;
        guard(c, "onEnable", [&] { c.onEnable(); });
    }
}

// Sets the flags of the whole subtree before wakeTree runs a hook, so hooks see their children
// already active. A child switched off itself keeps everything below it off.
void World::markActiveTree(GameObject& o) {
    o.setActiveInHierarchyRaw(true);
    for (GameObject* child : o.children())
        if (child->activeSelf() && !child->destroyed()) markActiveTree(*child);
}

void World::wakeTree(GameObject& o) {
    if (loading_ || !o.activeInHierarchy() || o.destroyed()) return;
    // Copy: a waking component may add components or children.
    std::vector<std::shared_ptr<Component>> comps = o.components();
    for (auto& c : comps) {
        // A hook may have switched the object off; the remaining components and the children then
        // stay unwoken.
        if (!o.activeInHierarchy()) return;
        wakeComponent(*c);
    }
    std::vector<GameObject*> kids = o.children();
    for (GameObject* child : kids) wakeTree(*child);
}

void World::wake(GameObject& root) { wakeTree(root); }

void World::deactivateTree(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Cleared before the hooks, so they see the object as inactive and a nested call returns at
    // once.
    o.setActiveInHierarchyRaw(false);
    std::vector<std::shared_ptr<Component>> comps = o.components();
    for (auto& c : comps) {
        auto& st = c->state();
        if (st.enabledCalled) {
            st.enabledCalled = false;
            guard(*c, "onDisable", [&] { c->onDisable(); });
        }
        // Routines end even for disabled components, whereas delayed calls carry on. The awoken
        // flag stays set, so switching the object on again brings onEnable without a second awake.
        stopRoutines(*c, nullptr);
    }
    std::vector<GameObject*> kids = o.children();
    for (GameObject* child : kids) deactivateTree(*child);
}

void World::refreshActive(GameObject& o) {
    if (o.destroyed()) return;
    // An object counts as active only if its own switch and its parent's hierarchy state are both
    // on: switching on a child of an inactive parent changes nothing yet.
    const bool shouldBe = o.activeSelf() && (!o.parent() || o.parent()->activeInHierarchy());
    if (shouldBe == o.activeInHierarchy()) return;
    if (shouldBe) {
        markActiveTree(o);
        wakeTree(o);
    } else {
        deactivateTree(o);
    }
}

void World::setActive(GameObject& o, bool on) {
    if (o.activeSelf() == on) return;
    // The old hierarchy state is passed along, so refreshActive can still see the difference and
    // run the hooks.
    o.setActiveRaw(on, o.activeInHierarchy());
    refreshActive(o);
}

void World::setEnabled(Component& c, bool on) {
    // Stored even when no hook can run now; wakeComponent reads it once the object becomes active.
    c.setEnabledRaw(on);
    auto& st = c.state();
    if (!c.gameObject().activeInHierarchy() || st.destroyed || loading_) return;
    if (on) {
        wakeComponent(c);
    } else if (st.enabledCalled) {
        st.enabledCalled = false;
        guard(c, "onDisable", [&] { c.onDisable(); });
    }
}

// Only queues: the object stays whole until runPendingDestroys. Queueing it twice does no more
// than once, as removeObjectTree returns for a destroyed object.
void World::destroy(GameObject& o, float delay) {
    if (o.destroyed()) return;
    auto weak = std::static_pointer_cast<GameObject>(o.shared_from_this());
    if (delay > 0) delayedDestroy_.emplace_back(clock_.time + delay, weak);
    else pendingDestroy_.push_back(weak);
}

void World::destroy(Component& c) {
    if (c.state().destroyed) return;
    pendingComponentDestroy_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
}

void World::removeComponentNow(Component& c) {
    auto& st = c.state();
    if (st.destroyed) return;
    if (st.enabledCalled) {
        st.enabledCalled = false;
        guard(c, "onDisable", [&] { c.onDisable(); });
    }
    if (st.awoken) guard(c, "onDestroy", [&] { c.onDestroy(); });
    // Set after both hooks, so they run on a component not yet marked. Routines and delayed calls
    // are dropped last, which also catches those the hooks started.
    st.destroyed = true;
    stopRoutines(c, nullptr);
    cancelInvoke(c, nullptr);
    componentsDirty_ = true;
}

void World::removeObjectTree(GameObject& root) {
    if (root.destroyed()) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        // Children are pushed in reverse so that they pop in order: a root with children A and B,
        // where A has A1, gives root, A, A1, B.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
    // Every onDisable in the tree comes before the first onDestroy. The component lists are copied
    // because hooks may change them.
    for (GameObject* o : tree) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(o->components())) {
            auto& st = c->state();
            if (st.enabledCalled) {
                st.enabledCalled = false;
                guard(*c, "onDisable", [&] { c->onDisable(); });
            }
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(o->components())) {
            auto& st = c->state();
            if (st.destroyed) continue;
            if (st.awoken) guard(*c, "onDestroy", [&] { c->onDestroy(); });
            st.destroyed = true;
            stopRoutines(*c, nullptr);
            cancelInvoke(*c, nullptr);
        }
        o->markDestroyed();
        o->setActiveInHierarchyRaw(false);
        eachSystem([&](WorldSystem& sys) { sys.objectRemoved(*o); });
    }
    // Only the root is unlinked from outside; the objects below it go together with it.
    root.setParentRaw(nullptr);
    componentsDirty_ = true;
}

// The one place where destroyed objects and components are let go. Raising erasures_ tells the
// pass lists and componentsOfType that their raw pointers are out of date.
void World::compactObjects() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    ++erasures_;
    // This must come before the owners let go, since the test reads each component's state.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return c->state().destroyed; }),
                      components_.end());
    // Components destroyed on their own leave their object now.
    for (auto& o : objects_) {
        if (o->destroyed()) continue;
        // Gathered first, because removeComponent changes the list being walked.
        std::vector<Component*> gone;
        for (auto& c : o->components())
            if (c->state().destroyed) gone.push_back(c.get());
        for (Component* c : gone) o->removeComponent(*c);
    }
    // Keep the dying objects alive until every one is unlinked, then let them go together.
    std::vector<std::shared_ptr<GameObject>> dying;
    // Stable, so the survivors keep creation order, which componentsOfType passes on to its
    // callers.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return !o->destroyed(); });
    dying.assign(std::make_move_iterator(keep), std::make_move_iterator(objects_.end()));
    objects_.erase(keep, objects_.end());
    dying.clear();
}

void World::discard(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Marking directly, rather than through removeComponentNow, is what keeps the hooks
            // from running.
            for (auto& c : o->components()) c->state().destroyed = true;
            o->markDestroyed();
            for (GameObject* ch : o->children()) stack.push_back(ch);
        }
        r->setParentRaw(nullptr);
    }
    componentsDirty_ = true;
    compactObjects();
}

void World::runPendingDestroys() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        // An object destroyed at time 2.0 with delay 0.5 goes at the end of the first frame whose
        // clock reaches 2.5.
        if (it->first <= clock_.time + kTimeEpsilon) {
            pendingDestroy_.push_back(it->second);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The queue is moved out because hooks may call destroy and add to it during the walk; the
        // outer loop picks those up.
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& w : objs)
            if (auto o = w.lock()) removeObjectTree(*o);
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& w : comps)
            if (auto c = w.lock()) removeComponentNow(*c);
    }
    // Memory is released only after the last hook, so a hook may still reach objects destroyed
    // earlier in this pass.
    compactObjects();
}

}  // namespace hb::engine
