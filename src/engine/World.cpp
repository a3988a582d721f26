#include "engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/FrameBreakdown.h"
#include "engine/InputFeed.h"
#include "engine/LogSinks.h"
#include "engine/PrefStore.h"
#include "engine/SceneLoader.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/WorldResets.h"

namespace hb::engine {

FrameBreakdown& frameBreakdown() {
    static FrameBreakdown breakdown;
    return breakdown;
}

struct World::Scheduled {
    std::weak_ptr<Lifetime> owner;
    Component* comp = nullptr;
    std::string op;
    double due = 0;
    float rate = 0;
    bool repeating = false;
    bool dead = false;
};

struct World::Running {
    std::weak_ptr<Lifetime> owner;
    Component* comp = nullptr;
    std::string name;
    Routine::Handle handle{};
    bool dead = false;
    bool running = false;
};

namespace {
World* gCurrent = nullptr;
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

World::World() : previous_(gCurrent) {
    gCurrent = this;
#ifdef HAULBAY_SOURCE_DIR
    assetRoot_ = std::string(HAULBAY_SOURCE_DIR) + "/assets";
#endif
    if (const char* env = std::getenv("HAULBAY_ASSETS")) assetRoot_ = env;
    WorldResets::runAll();
}

World::~World() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    scheduled_.clear();
    // Tear down without hooks: the world is going away, nothing may run any more.
    for (auto& o : objects_) o->markDestroyed();
    for (auto* sys : systemOrder_)
        for (auto& o : objects_) sys->objectRemoved(*o);
    objects_.clear();
    components_.clear();
    systemOrder_.clear();
    systems_.clear();
    gCurrent = previous_;
}

World& World::current() {
    if (!gCurrent) throw MissingReference("no world is running");
    return *gCurrent;
}

World* World::currentOrNull() { return gCurrent; }

PrefStore& World::prefs() {
    if (!prefs_) prefs_ = std::make_shared<PrefStore>(":memory:");
    return *prefs_;
}

void World::reportHookError(Component* c, const char* hook, const char* kind, const char* what) {
    std::string who = c ? c->typeName() : std::string("?");
    std::string where = c && c->typeInfo() ? c->gameObject().path() : (c ? c->gameObject().path() : "");
    Log::error(fmt::format("{} in {}.{} on '{}': {}", kind, who, hook, where, what));
}

// ---- objects ------------------------------------------------------------------------------

GameObject& World::create(const std::string& name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(name);
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) ref.setParentRaw(parent);
    return ref;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyed()) out.push_back(o.get());
    return out;
}

void World::componentAdded(Component& c) {
    components_.push_back(&c);
    if (!loading_ && c.gameObject().activeInHierarchy()) wakeComponent(c);
}

void World::wakeComponent(Component& c) {
    auto& st = c.state();
    if (st.destroyed) return;
    if (!st.awoken) {
        st.awoken = true;
        guard(c, "awake", [&] { c.awake(); });
    }
    if (c.enabled() && !st.enabledCalled && !st.destroyed && c.gameObject().activeInHierarchy()) {
        st.enabledCalled = true;
        guard(c, "onEnable", [&] { c.onEnable(); });
    }
}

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
        if (!o.activeInHierarchy()) return;
        wakeComponent(*c);
    }
    std::vector<GameObject*> kids = o.children();
    for (GameObject* child : kids) wakeTree(*child);
}

void World::wake(GameObject& root) { wakeTree(root); }

void World::deactivateTree(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    o.setActiveInHierarchyRaw(false);
    std::vector<std::shared_ptr<Component>> comps = o.components();
    for (auto& c : comps) {
        auto& st = c->state();
        if (st.enabledCalled) {
            st.enabledCalled = false;
            guard(*c, "onDisable", [&] { c->onDisable(); });
        }
        stopRoutines(*c, nullptr);
    }
    std::vector<GameObject*> kids = o.children();
    for (GameObject* child : kids) deactivateTree(*child);
}

void World::refreshActive(GameObject& o) {
    if (o.destroyed()) return;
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
    o.setActiveRaw(on, o.activeInHierarchy());
    refreshActive(o);
}

void World::setEnabled(Component& c, bool on) {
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
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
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
    root.setParentRaw(nullptr);
    componentsDirty_ = true;
}

void World::compactObjects() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return c->state().destroyed; }),
                      components_.end());
    // Components destroyed on their own leave their object now.
    for (auto& o : objects_) {
        if (o->destroyed()) continue;
        std::vector<Component*> gone;
        for (auto& c : o->components())
            if (c->state().destroyed) gone.push_back(c.get());
        for (Component* c : gone) o->removeComponent(*c);
    }
    // Keep the dying objects alive until every one is unlinked, then let them go together.
    std::vector<std::shared_ptr<GameObject>> dying;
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
        if (it->first <= clock_.time + kTimeEpsilon) {
            pendingDestroy_.push_back(it->second);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& w : objs)
            if (auto o = w.lock()) removeObjectTree(*o);
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& w : comps)
            if (auto c = w.lock()) removeComponentNow(*c);
    }
    compactObjects();
}

// ---- delayed calls ------------------------------------------------------------------------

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
    s.due = clock_.time + std::max(0.0f, delay);
    s.rate = std::max(rate, 0.001f);
    s.repeating = repeating;
    scheduled_.push_back(std::move(s));
}

void World::cancelInvoke(Component& owner, const std::string* op) {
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
        if (s.owner.expired() || s.comp->state().destroyed) {
            s.dead = true;
            continue;
        }
        if (s.due > now + kTimeEpsilon) continue;
        Component* c = s.comp;
        const std::string op = s.op;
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

// ---- routines -----------------------------------------------------------------------------

void World::startRoutine(Component& owner, const std::string& name, Routine routine) {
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
    resumeRoutine(routines_.size() - 1);
}

void World::resumeRoutine(std::size_t index) {
    Routine::Handle h = routines_[index].handle;
    Component* c = routines_[index].comp;
    const std::string name = routines_[index].name;
    routines_[index].running = true;
    h.resume();
    Running& r = routines_[index];
    r.running = false;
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
        r.dead = true;
        if (!r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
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
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.dead || !r.handle) continue;
        auto& p = r.handle.promise();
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
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Running& r) { return r.dead && !r.running; }),
                    routines_.end());
}

// ---- the frame ----------------------------------------------------------------------------

void World::runStarts() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        auto& st = c->state();
        if (st.started || !st.awoken || st.destroyed || !c->isActiveAndEnabled()) continue;
        st.started = true;
        guard(*c, "start", [&] { c->start(); });
    }
}

void World::runPhysics() {
    clock_.physicsOwed += clock_.deltaTime;
    int steps = 0;
    while (clock_.physicsOwed + kTimeEpsilon >= Time::kFixedStep && steps < 10) {
        clock_.physicsOwed -= Time::kFixedStep;
        ++steps;
        clock_.inFixedStep = true;
        {
            BreakdownTimer hooks(FrameBreakdown::Hooks);
            const std::size_t n = components_.size();
            for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
                Component* c = components_[i];
                if (c->state().runs(Component::State::kPlainFixedUpdate) && c->isActiveAndEnabled())
                    guard(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
            }
        }
        {
            // The world's step and its reports (trigger and collision hooks count here too).
            BreakdownTimer physics(FrameBreakdown::Physics);
            eachSystem([](WorldSystem& sys) { sys.physicsStep(Time::kFixedStep); });
        }
        clock_.inFixedStep = false;
    }
    if (steps == 10) clock_.physicsOwed = 0;  // a long stall is not worth catching up
}

void World::frame(float unscaledDt) {
    // 1. scene changes asked for in the previous frame
    BreakdownTimer hooks(FrameBreakdown::Hooks);
    advanceAsyncLoads();
    if (pendingScene_ >= 0) switchScene();

    InputFeed::beginFrame(unscaledDt);
    clock_.unscaledDeltaTime = unscaledDt;
    clock_.deltaTime = unscaledDt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += unscaledDt;
    ++clock_.frameCount;

    // 2. start hooks
    runStarts();
    hooks.stop();
    // 3. physics
    runPhysics();
    BreakdownTimer frameHooks(FrameBreakdown::Hooks);
    // 4. frame hooks, delayed calls, routines, animators, late frame hooks
    {
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c->state().runs(Component::State::kPlainUpdate) && c->isActiveAndEnabled()) guard(*c, "update", [&] { c->update(); });
        }
    }
    runInvokes();
    runRoutines();
    eachSystem([](WorldSystem& sys) { sys.afterRoutines(); });
    {
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c->state().runs(Component::State::kPlainLateUpdate) && c->isActiveAndEnabled())
                guard(*c, "lateUpdate", [&] { c->lateUpdate(); });
        }
    }
    eachSystem([](WorldSystem& sys) { sys.afterLateUpdate(); });
    frameHooks.stop();
    // 5. drawing and the immediate-mode hooks (the renderer times its own parts)
    bool drew = false;
    eachSystem([&](WorldSystem& sys) { drew = sys.draw() || drew; });
    if (drew) {
        BreakdownTimer widgets(FrameBreakdown::Widgets);
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c->state().runs(Component::State::kPlainOnGUI) && c->isActiveAndEnabled()) guard(*c, "onGUI", [&] { c->onGUI(); });
        }
    }
    // 6. destroyed objects leave
    BreakdownTimer leaving(FrameBreakdown::Hooks);
    runPendingDestroys();
    flushLog();
}

// ---- scenes -------------------------------------------------------------------------------

void World::setAssetRoot(std::string root) {
    assetRoot_ = std::move(root);
    buildListLoaded_ = false;
}

const std::vector<SceneEntry>& World::buildList() {
    if (!buildListLoaded_) {
        buildListLoaded_ = true;
        buildList_.clear();
        std::string error;
        buildList_ = SceneLoader::readBuildList(sceneFolder() + "/build.json", error);
        if (!error.empty()) Log::error(error);
    }
    return buildList_;
}

int World::sceneIndexOf(const std::string& name) {
    const auto& list = buildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::requestScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList().size()) {
        Log::error(fmt::format("Scene {} is not in the build list ({} scenes)", buildIndex,
                               buildList().size()));
        return;
    }
    pendingScene_ = buildIndex;
}

std::shared_ptr<AsyncLoad> World::requestSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    op->sceneIndex = buildIndex;
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList().size()) {
        Log::error(fmt::format("Scene {} is not in the build list ({} scenes)", buildIndex,
                               buildList().size()));
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void World::advanceAsyncLoads() {
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        AsyncLoad& op = **it;
        if (op.progress >= 0.9f && op.allowSceneActivation) {
            pendingScene_ = op.sceneIndex;
            op.progress = 1.0f;
            op.isDone = true;
            it = asyncLoads_.erase(it);
            continue;
        }
        // The data arrives over a few frames, then the load holds until activation.
        if (op.progress < 0.9f) op.progress = std::min(0.9f, op.progress + 0.3f);
        if (op.progress > 0.9f - 1e-4f) op.progress = 0.9f;
        ++it;
    }
}

void World::removeSceneObjects() {
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->parent() && !o->persistent) roots.push_back(o);
    for (auto& r : roots) removeObjectTree(*r);
    for (auto& r : routines_)
        if (!r.dead && r.comp && r.comp->state().destroyed) r.dead = true;
    compactObjects();
}

void World::switchScene() {
    const int index = pendingScene_;
    pendingScene_ = -1;
    loadSceneNow(index);
}

bool World::loadSceneNow(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size()) {
        Log::error(fmt::format("Scene {} is not in the build list ({} scenes)", buildIndex, list.size()));
        return false;
    }
    return loadSceneFile(sceneFolder() + "/" + list[static_cast<std::size_t>(buildIndex)].file, buildIndex,
                         list[static_cast<std::size_t>(buildIndex)].name);
}

bool World::loadSceneFile(const std::string& path, int buildIndex, const std::string& name) {
    // Build the new scene beside the old one first: a broken file leaves the old scene running.
    setLoading(true);
    SceneLoader::Result result = SceneLoader::loadFile(*this, path);
    setLoading(false);
    if (!result.ok()) {
        for (auto& e : result.errors) Log::error(e);
        discard(result.roots);
        return false;
    }
    eachSystem([](WorldSystem& sys) { sys.beforeSceneSwitch(); });
    // Keep the new roots out of the sweep of the old scene.
    for (GameObject* r : result.roots) r->persistent = true;
    removeSceneObjects();
    for (GameObject* r : result.roots) r->persistent = false;
    activeIndex_ = buildIndex;
    activeName_ = name.empty() ? result.sceneName : name;
    Log::info(fmt::format("Scene \"{}\" opened", activeName_));
    for (GameObject* r : result.roots) {
        if (r->destroyed()) continue;
        if (r->activeSelf()) {
            markActiveTree(*r);
            wakeTree(*r);
        }
    }
    eachSystem([](WorldSystem& sys) { sys.afterSceneLoaded(); });
    return true;
}

}  // namespace hb::engine
